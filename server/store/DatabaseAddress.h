// Where the server keeps its boards: an SQLite file of its own, or a PostgreSQL database that
// several server processes share.
#pragma once

#include <QString>
#include <variant>

struct DatabaseAddress
{
    enum class Kind { Sqlite, Postgres };
    Kind kind = Kind::Sqlite;
    QString sqliteFile; ///< for Sqlite
    QString host; ///< for Postgres: a host name, or the folder of a Unix socket ("/run/...")
    int port = 5432;
    QString user;
    QString password;
    QString database;
    QString sslMode; ///< libpq's sslmode, when given
};

/// Reads "sqlite:/path/scores.sqlite" (or "sqlite:///path/...") and
/// "postgresql://user:password@host:port/database" (also "postgres://"; a socket folder as
/// "?host=/run/postgresql"; "?sslmode=require"). The text of a refusal says what is wrong, for
/// the operator who typed it.
std::variant<DatabaseAddress, QString> parseDatabaseUrl(const QString& url);

/// The address without its password, for the log.
QString printableDatabaseUrl(const DatabaseAddress& address);
