// The database of sessions and part formats that many workstations share: SQLite or PostgreSQL. For
// a host that works in memory; this header needs no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "wynconfig/export.h"
#include "wynconfig/store.h"

namespace wynconfig {

/// The database can't be reached, or did not do what it was told; the text is for the user, UTF-8.
class WYNCONFIG_API DatabaseError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The place of a database: a file of SQLite, or a database of a PostgreSQL server.
struct DatabaseAddress {
    /// What holds the database.
    enum class Kind {
        Sqlite,     ///< a file
        PostgreSql  ///< a server
    };
    Kind kind = Kind::Sqlite;  ///< says which of the fields below count
    std::string name;          ///< path of the file, or name of the database
    std::string host;  ///< name, number or socket folder of the server; empty: the local one
    int port = 0;      ///< 0: the usual one
    std::string user;  ///< the server's role; empty: the driver's choice
    /// Empty: that of the environment (PGPASSWORD), else that of the file which PGPASSFILE names,
    /// or of ~/.pgpass. No text and no failure ever shows it.
    std::string password;
    std::string options;  ///< further ones of the driver, as `key=value;key=value`

    /// The file of SQLite at a path.
    WYNCONFIG_API static DatabaseAddress file(const std::string& path);

    /// Reads an address: `postgresql://user:password@host:port/name?option=value`, of which all but
    /// the name may be left out (the option `host` names a socket folder), or the path of a file,
    /// with or without `sqlite:` in front. A path with an `@` or `:`, which may be a server's
    /// address written wrongly, is taken only when it begins with / or . and has no : in front of
    /// an `@`.
    /// Raises `DatabaseError` for anything else, without showing anything of it.
    WYNCONFIG_API static DatabaseAddress parse(const std::string& text);

    /// Reads an address off a command line, which every user of the machine can see: as `parse`,
    /// but an address that holds a password is refused as well, with a sentence that says where to
    /// put it.
    WYNCONFIG_API static DatabaseAddress parseCommandLine(const std::string& text);

    /// Whether a text may be the address of a server, well or badly written, and so hold a
    /// password. For whoever would quote what a person gave.
    WYNCONFIG_API static bool mayHoldPassword(const std::string& text);

    /// The address for a person to read, without the password.
    WYNCONFIG_API std::string text() const;
};

/// What a list tells of a session or part format: all but its text.
struct ListedItem {
    std::string name;  ///< in upper case
    /// Of its last change. No version comes twice, also when an item is deleted and made again.
    std::int64_t version = 0;
    std::string changedBy = {};  ///< the workstation that changed it last
    std::string changedAt = {};  ///< date and time in UTC, such as 2025-11-30T14:05:09Z
};

/// A session or part format, as it is in the database.
struct StoredItem : ListedItem {
    std::string xml = {};  ///< XML text of the record, UTF-8
};

/// Which items are looked for. What is left empty leaves all in.
struct ItemSearch {
    std::string name = {};   ///< the name holds this, in any case
    std::string value = {};  ///< a value of the record, or a key, holds this, spelt in this case
    std::string after = {};  ///< in the list behind this name, in any case: where a page ended
    std::size_t most = 0;    ///< no more than so many, the first ones; 0: all
};

/// One change that a workstation wants to make.
struct ItemChange {
    /// What is done to the item, and what has to hold for it.
    enum class Act {
        Insert,  ///< no item of this name may be there
        Update,  ///< the item must be there in this version
        Delete,  ///< the item must be there in this version
        Need     ///< changes nothing, but an item of this name must be there
    };
    Act act = Act::Insert;              ///< what is wanted
    ItemKind kind = ItemKind::Session;  ///< of the item
    std::string name;                   ///< in any case
    std::string xml = {};               ///< XML text of the record; of an insert or update
    std::int64_t version = 0;           ///< on which an update or deletion builds
};

/// A change that can't be made because another workstation was faster.
struct ItemConflict {
    ItemChange change;                  ///< the one that was refused
    std::optional<StoredItem> present;  ///< what the database holds under the name by now

    /// One sentence for the user.
    WYNCONFIG_API std::string text() const;
};

/// Some changes were refused, and so none of the set was made.
class WYNCONFIG_API ConflictError : public DatabaseError {
  public:
    /// @param conflicts  at least one; the text names them all
    explicit ConflictError(std::vector<ItemConflict> conflicts);
    /// All changes that were refused, in their order.
    const std::vector<ItemConflict>& conflicts() const { return m_conflicts; }

  private:
    std::vector<ItemConflict> m_conflicts;
};

class DatabaseConnection;

/// A workstation's connection to the database. To be used on the thread that made it. A connection
/// that was lost is made again by the next call. Every call raises `DatabaseError`.
class WYNCONFIG_API SessionDatabase {
  public:
    /// Connects, and makes the tables when they are not there. Those of an earlier program are
    /// upgraded once, by whoever comes first; those of a newer one are refused and left as they
    /// are, also when they become so later. Needs no application object of Qt.
    /// @param address      where the database is
    /// @param workstation  who changes things here, such as "anna@counter-2"
    SessionDatabase(const DatabaseAddress& address, std::string workstation);
    ~SessionDatabase();
    SessionDatabase(const SessionDatabase&) = delete;
    SessionDatabase& operator=(const SessionDatabase&) = delete;

    /// Where it is, password included.
    const DatabaseAddress& address() const;

    /// The items of a kind without their texts, in ascending order of their names (by the numbers
    /// of their characters). Quick with hundreds of thousands of items, since no text is read but
    /// to look for a value.
    std::vector<ListedItem> list(ItemKind kind, const ItemSearch& search = {});
    /// All items of a kind with their texts, in the same order.
    std::vector<StoredItem> items(ItemKind kind);
    /// @param kind  of the item
    /// @param name  in any case
    /// @return none when there is no item of this name
    std::optional<StoredItem> item(ItemKind kind, const std::string& name);

    /// Makes all changes or none.
    /// Raises `ConflictError`, with all conflicts, when another workstation was faster.
    void store(const std::vector<ItemChange>& changes);

  private:
    std::string m_workstation;
    std::unique_ptr<DatabaseConnection> m_connection;
};

}  // namespace wynconfig
