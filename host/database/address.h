// Where the database lies, as the user of the host writes it.
#pragma once

#include <string>

namespace host {

/// The place of a database: a file of SQLite, or a database of a PostgreSQL server.
struct DatabaseAddress {
    enum class Kind { Sqlite, PostgreSql };
    Kind kind = Kind::Sqlite;
    std::string name;  ///< path of the file, or name of the database
    std::string host;  ///< name, number or socket folder of the server; empty: the local one
    int port = 0;      ///< 0: the usual one
    std::string user;
    std::string password;
    std::string options;  ///< further ones of the driver, as `key=value;key=value`

    /// The file of SQLite at a path.
    static DatabaseAddress file(const std::string& path);

    /// Reads an address: `postgresql://user:password@host:port/name?option=value`, of which all but
    /// the name may be left out (the option `host` names a socket folder), or the path of a file,
    /// with or without `sqlite:` in front.
    /// Raises `DatabaseError` for anything else.
    static DatabaseAddress parse(const std::string& text);

    /// The address for a person to read, without the password.
    std::string text() const;
};

}  // namespace host
