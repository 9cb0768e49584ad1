// How the address of a database is read, and that nobody is shown its password.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QUrl>
#include <string>

#include "support/database_kit.h"

namespace wynconfig {
namespace {

TEST(DatabaseAddresses, AServersAddressIsReadInAllItsParts) {
    const auto address =
        DatabaseAddress::parse("postgresql://anna:s%2Fcret@db.example:5433/parts?sslmode=require");
    EXPECT_EQ(address.kind, DatabaseAddress::Kind::PostgreSql);
    EXPECT_EQ(address.host, "db.example");
    EXPECT_EQ(address.port, 5433);
    EXPECT_EQ(address.user, "anna");
    EXPECT_EQ(address.password, "s/cret");
    EXPECT_EQ(address.name, "parts");
    EXPECT_EQ(address.options, "connect_timeout=5;sslmode=require");
    EXPECT_EQ(address.text(), "postgresql://anna@db.example:5433/parts");
}

TEST(DatabaseAddresses, AllButTheNameMayBeLeftOut) {
    const auto address = DatabaseAddress::parse("postgresql:///parts?connect_timeout=1");
    EXPECT_EQ(address.name, "parts");
    EXPECT_EQ(address.host + address.user + address.password, "");
    EXPECT_EQ(address.port, 0);
    EXPECT_EQ(address.options, "connect_timeout=1");
}

TEST(DatabaseAddresses, AnythingElseIsTheFileOfSqlite) {
    for (const char* text : {"/data/parts.sqlite", "sqlite:/data/parts.sqlite"}) {
        const auto address = DatabaseAddress::parse(text);
        EXPECT_EQ(address.kind, DatabaseAddress::Kind::Sqlite);
        EXPECT_EQ(address.name, "/data/parts.sqlite");
        EXPECT_EQ(address.text(), "/data/parts.sqlite");
    }
}

TEST(DatabaseAddresses, WhatIsNoAddressIsRefused) {
    for (const char* text : {"", "sqlite:", "mysql://x/parts", "postgresql://anna@db.example",
                             "postgresql:///a/b", "postgresql://db.example:x/parts"})
        EXPECT_THROW(DatabaseAddress::parse(text), DatabaseError) << text;
}

// ---------------------------------------------------------------------------------------------
// The password. Everywhere below it is this one.

const std::string kSecret = "S3cret";

/// What is left of a text when the percent signs are read, so that no spelling is overlooked.
std::string decoded(const std::string& text) {
    return QUrl::fromPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

bool shows(const std::string& text) {
    return text.find(kSecret) != std::string::npos ||
           decoded(text).find(kSecret) != std::string::npos;
}

/// All that is said, in failures and on the way to them, when somebody connects to an address.
std::string saidOf(const std::string& text) {
    static std::string said;
    said.clear();
    const auto before =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) {
            said += line.toStdString();
        });
    testing::internal::CaptureStderr();
    try {
        const DatabaseAddress address = DatabaseAddress::parse(text);
        said += address.text();
        SessionDatabase database(address, "anna");
    } catch (const DatabaseError& error) {
        said += error.what();
    }
    said += testing::internal::GetCapturedStderr();
    qInstallMessageHandler(before);
    return said;
}

class Malformed : public testing::TestWithParam<const char*> {};

TEST_P(Malformed, IsRefusedWithoutBeingShown) {
    const std::string text = GetParam();
    ASSERT_TRUE(shows(text)) << "the sample has no password";
    EXPECT_THROW(DatabaseAddress::parse(text), DatabaseError);
    EXPECT_FALSE(shows(saidOf(text))) << saidOf(text);
    EXPECT_NE(saidOf(text).find("can't be read: "), std::string::npos) << saidOf(text);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, Malformed,
    testing::Values(
        // the host, the port or the name
        "postgresql://anna:S3cret@db.example:x/parts",
        "postgresql://anna:S3cret@db.example:99999/parts", "postgresql://anna:S3cret@db.example",
        "postgresql://anna:S3cret@db.example/", "postgresql://anna:S3cret@db.example/a/b",
        "postgresql://anna:S3cret@[::1/parts", "postgresql://anna:S3cret@db example/parts",
        "postgresql://anna:S3cret@/", "postgresql://anna:S3cret", "postgresql://S3cret@",
        "postgresql://:S3cret@",
        // marks in the password that were not encoded
        "postgresql://anna:S3cret/1@db.example/parts", "postgresql://anna:1/S3cret@db.example",
        "postgresql://anna:12/S3cret@db.example/parts",
        "postgresql://anna:S3cret@1@db.example/parts",
        "postgresql://anna:1@S3cret@db.example/parts",
        "postgresql://anna:S3cret?1@db.example/parts",
        "postgresql://anna:1?S3cret@db.example/parts",
        "postgresql://anna:S3cret#1@db.example/parts",
        "postgresql://anna:12#S3cret@db.example/parts", "postgresql://anna@db.example/parts#S3cret",
        "postgresql://anna@db.example/parts?password=1#S3cret",
        // marks that were encoded and must not be
        "postgresql://anna%3AS3cret@db.example/parts",
        "postgresql://anna%3AS3cret%40db.example/parts",
        "postgresql://anna%3aS%33cret@db.example/parts", "postgresql://db.example/anna%3AS3cret",
        "postgresql://db.example/S3cret%40db.example",
        "postgresql%3A//anna:S3cret@db.example/parts",
        // the scheme
        "postgresql:anna:S3cret@db.example/parts", "postgresql:/anna:S3cret@db.example",
        "postgresql:/anna:S3cret@db.example/parts", "postgresql//anna:S3cret@db.example/parts",
        "postgres:anna:S3cret@db.example", "PostgreSQL:S3cret@db.example/parts",
        "postgressql://anna:S3cret@db.example/parts", "mysql://anna:S3cret@db.example/parts",
        " postgresql://anna:S3cret@db.example/parts", "//anna:S3cret@db.example/parts",
        "sqlite://anna:S3cret@db.example/parts", "sqlite:postgresql://anna:S3cret@db.example/parts",
        "postgresql//anna:S3cret.db.example/parts", "anna:S3cret/parts",
        "postgresql://anna S3cret@db.example/parts", "postgresql://anna;S3cret@db.example/parts",
        "postgresql://anna|S3cret:x@db.example/parts", "anna:S3cret@db.example/parts",
        "anna/S3cret@db.example/parts", "S3cret@db.example",
        // options
        "postgresql://anna@db.example/parts?passwd=S3cret",
        "postgresql://anna@db.example/parts?S3cret",
        "postgresql://anna@db.example/parts?PASSWORD=S3cret",
        "postgresql://anna@db.example/parts?password:S3cret",
        "postgresql://anna@db.example/parts?password%3DS3cret",
        "postgresql://anna@db.example/parts?sslmode=require&S3cret=1",
        "postgresql://anna@db.example/parts?user=anna%3AS3cret",
        "postgresql://anna@db.example/parts?host=anna%3AS3cret%40db.example",
        "postgresql://anna@db.example/parts?options=a;password=S3cret",
        // the driver's own form
        "host=db.example user=anna password=S3cret dbname=parts",
        "host=db.example user=anna pass=S3cret", "host=db.example;Pwd=S3cret;Database=parts",
        "password: S3cret"));

class WellFormed : public testing::TestWithParam<const char*> {};

TEST_P(WellFormed, HasThePasswordAndDoesNotShowIt) {
    const std::string text = GetParam() + std::string("&host=/nowhere&connect_timeout=1");
    const DatabaseAddress address = DatabaseAddress::parse(text);
    EXPECT_NE(address.password.find(kSecret), std::string::npos) << address.password;
    EXPECT_FALSE(shows(address.options)) << address.options;
    EXPECT_FALSE(shows(saidOf(text))) << saidOf(text);
    EXPECT_NE(saidOf(text).find("can't be reached"), std::string::npos) << saidOf(text);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WellFormed,
    testing::Values("postgresql://anna:S3cret@db.example:5433/parts?sslmode=disable",
                    "POSTGRES://anna:S%33cret@db.example/parts?sslmode=disable",
                    "postgresql://anna:%40%3A%2F%3F%23S3cret@db.example/parts?sslmode=disable",
                    "postgresql://anna:S3cret%20and%20more@db.example/parts?sslmode=disable",
                    "postgresql://anna:a'S3cret\\'%20x=@db.example/parts?sslmode=disable",
                    "postgresql://anna:p%zzS3cret@db.example/parts?sslmode=disable",
                    "postgresql://anna:;S3cret@db.example/parts?sslmode=disable",
                    "postgresql://:S3cret@db.example/parts?sslmode=disable",
                    "postgresql:///parts?user=anna&password=S3cret",
                    "postgresql:///parts?password=%20'S3cret;%20port=x&user=anna"));

class OnTheCommandLine : public testing::TestWithParam<const char*> {};

TEST_P(OnTheCommandLine, APasswordIsRefusedWithoutBeingShown) {
    try {
        DatabaseAddress::parseCommandLine(GetParam());
        FAIL() << "it was taken";
    } catch (const DatabaseError& error) {
        const std::string said = error.what();
        EXPECT_FALSE(shows(said)) << said;
        for (const char* way : {"PGPASSWORD", "PGPASSFILE", "~/.pgpass"})
            EXPECT_NE(said.find(way), std::string::npos) << said;
    }
    EXPECT_TRUE(DatabaseAddress::mayHoldPassword(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Addresses, OnTheCommandLine,
                         testing::Values("postgresql://anna:S3cret@db.example/parts",
                                         "postgresql:///parts?user=anna&password=S3cret",
                                         "postgresql://anna@db.example/parts?sslpassword=S3cret"));

TEST(DatabaseAddresses, AreTakenOffTheCommandLineWithoutAPassword) {
    const std::string text = "postgresql://anna@db.example:5433/parts";
    EXPECT_EQ(DatabaseAddress::parseCommandLine(text).text(), text);
    EXPECT_EQ(DatabaseAddress::parseCommandLine("/data/parts.sqlite").text(), "/data/parts.sqlite");
}

TEST(DatabaseAddresses, WhatIsNoServersIsNoSecret) {
    for (const char* text : {"push", "--replace", "/data/parts.sqlite", "parts.sqlite", "C:/parts",
                             ":memory:", "../parts", "night desk"})
        EXPECT_FALSE(DatabaseAddress::mayHoldPassword(text)) << text;
    for (const char* text : {"S3cret@db.example/parts", "--store=postgresql://anna:S3cret@db",
                             "postgres:S3cret", "host=db password=S3cret"})
        EXPECT_TRUE(DatabaseAddress::mayHoldPassword(text)) << text;
}

TEST(DatabaseAddresses, APathMayHoldAnAtSignWhereNobodyCanTakeItForAServer) {
    for (const char* text : {"/home/anna@home/parts.sqlite", "./anna@home.sqlite"})
        EXPECT_EQ(DatabaseAddress::parse(text).text(), text);
}

TEST(DatabaseAddresses, OptionsKeepTheirMarks) {
    const auto address =
        DatabaseAddress::parse("postgresql:///parts?options=-c%20search_path%3D'a%5Cb'");
    EXPECT_EQ(address.options, "connect_timeout=5;options=-c search_path='a\\b'");
}

/// A server with one role that has to give a password.
class PasswordTest : public DatabaseDesk {
  protected:
    void SetUp() override {
        DatabaseDesk::SetUp();
        QSqlDatabase raw = openRaw(address);
        execute(raw, "DROP ROLE IF EXISTS keeper");
        execute(raw, "CREATE ROLE keeper LOGIN SUPERUSER PASSWORD 'S3cret '' \\ ; x'");
        closeRaw(raw);
        address.user = "keeper";
        for (const char* name : {"PGPASSWORD", "PGPASSFILE"}) qunsetenv(name);
    }
    void TearDown() override {
        for (const char* name : {"PGPASSWORD", "PGPASSFILE"}) qunsetenv(name);
    }
    std::string failure() {
        try {
            const SessionDatabase none(address, "anna");
        } catch (const DatabaseError& error) {
            return error.what();
        }
        return {};
    }
    const char* const password = "S3cret ' \\ ; x";
};

TEST_P(PasswordTest, OpensTheServerAndAWrongOneIsToldWithoutBeingShown) {
    address.password = password;
    EXPECT_EQ(failure(), "");
    address.password = "S3cret ' \\ ; y";
    EXPECT_NE(failure().find("password authentication failed for user \"keeper\""),
              std::string::npos)
        << failure();
    EXPECT_FALSE(shows(failure())) << failure();
    address.password.clear();
    EXPECT_NE(failure().find("no password supplied"), std::string::npos) << failure();
}

TEST_P(PasswordTest, IsReadOutOfAnAddress) {
    address = DatabaseAddress::parse("postgresql://keeper:S3cret%20'%20%5C%20%3B%20x@/test?host=" +
                                     PostgresServer::socketFolder());
    EXPECT_EQ(failure(), "");
    address = DatabaseAddress::parse(
        "postgresql:///test?user=keeper&password=S3cret%20'%20%5C%20%3B%20x&host=" +
        PostgresServer::socketFolder());
    EXPECT_EQ(failure(), "");
}

TEST_P(PasswordTest, IsTakenFromTheEnvironment) {
    qputenv("PGPASSWORD", password);
    EXPECT_EQ(failure(), "");
    qputenv("PGPASSWORD", "S3cret, the wrong one");
    EXPECT_NE(failure().find("password authentication failed"), std::string::npos) << failure();
    EXPECT_FALSE(shows(failure())) << failure();
}

TEST_P(PasswordTest, IsTakenFromTheFileThatTheEnvironmentNames) {
    const QString path = QString::fromStdString((folder / "passwords").string());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("*:*:test:keeper:S3cret ' \\\\ ; x\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", path.toUtf8());
    EXPECT_EQ(failure(), "");
}

INSTANTIATE_TEST_SUITE_P(PostgreSQL, PasswordTest, ::testing::Values("PostgreSQL"));

}  // namespace
}  // namespace wynconfig
