// Guards how an operator's options and configuration file become the server's settings, and
// which database addresses it takes.
#include "server/app/ServerConfig.h"
#include "server/store/DatabaseAddress.h"

#include <QtTest>

class ConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void readsOptions();
    void letsTheCommandLineOverruleTheFile();
    void refusesWhatItCannotUse_data();
    void refusesWhatItCannotUse();
    void readsDatabaseAddresses();
};

void ConfigTest::readsOptions()
{
    const auto read
        = readServerConfig({ "--listen", "[::1]:9000", "--data=/srv/scores", "--hold-new-names",
                             "yes", "--floor", "mul=0:45", "--trusted-proxy", "10.0.0.1",
                             "--trusted-proxy", "10.0.0.2", "--retention-days", "400" });
    QVERIFY(std::holds_alternative<ServerConfig>(read));
    const auto& config = std::get<ServerConfig>(read);
    QCOMPARE(config.listenAddress, "::1");
    QCOMPARE(config.port, 9000);
    QCOMPARE(config.effectiveDatabaseUrl(), "sqlite:/srv/scores/scores.sqlite");
    QVERIFY(config.moderation.holdNewNames);
    QCOMPARE(config.moderation.floorSeconds, (std::array<int, 5> { 60, 60, 45, 60, 60 }));
    QCOMPARE(config.trustedProxies, (QStringList { "10.0.0.1", "10.0.0.2" }));
    QCOMPARE(config.retentionDays, 400);
}

void ConfigTest::letsTheCommandLineOverruleTheFile()
{
    QTemporaryDir folder;
    QFile file(folder.filePath("server.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# the school's scoreboard\n# listen = 10.0.0.1:80\n; data = /tmp\n"
               "listen = 0.0.0.0:80\ntitle = Room 4, Hill School\n"
               "contact = Mrs Ng, office 2\nfloor = add=0:30, div=1:30\n"
               "trusted-proxy = 127.0.0.1\n");
    file.close();
    const auto read
        = readServerConfig({ "--config", file.fileName(), "--listen", "127.0.0.1:8081" });
    QVERIFY(std::holds_alternative<ServerConfig>(read));
    const auto& config = std::get<ServerConfig>(read);
    QCOMPARE(config.listenAddress, "127.0.0.1");
    QCOMPARE(config.port, 8081);
    QCOMPARE(config.title, "Room 4, Hill School");
    QCOMPARE(config.contact, "Mrs Ng, office 2");
    QCOMPARE(config.moderation.floorSeconds, (std::array<int, 5> { 30, 60, 60, 90, 60 }));
    QCOMPARE(config.trustedProxies, QStringList { "127.0.0.1" });
}

void ConfigTest::refusesWhatItCannotUse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("words");
    QTest::newRow("no port") << QStringList { "--listen", "127.0.0.1" } << "port";
    QTest::newRow("a host name") << QStringList { "--listen", "localhost:80" } << "IP address";
    QTest::newRow("floor of no subject") << QStringList { "--floor", "pow=1:00" } << "subject";
    QTest::newRow("floor over 3:00") << QStringList { "--floor", "add=3:01" } << "subject";
    QTest::newRow("no threads") << QStringList { "--threads", "0" } << "1 to 256";
    QTest::newRow("hold maybe") << QStringList { "--hold-new-names", "maybe" } << "yes or no";
    QTest::newRow("unknown") << QStringList { "--colour", "red" } << "no option --colour";
    QTest::newRow("no value") << QStringList { "--data" } << "needs a value";
    QTest::newRow("no file") << QStringList { "--config", "/nonexistent/x.conf" }
                             << "does not exist";
    QTest::newRow("bad zone") << QStringList { "--time-zone", "Mars/Olympus" } << "time zone";
}

void ConfigTest::refusesWhatItCannotUse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, words);
    const auto read = readServerConfig(arguments);
    QVERIFY(std::holds_alternative<QString>(read));
    QVERIFY2(std::get<QString>(read).contains(words), qPrintable(std::get<QString>(read)));
}

void ConfigTest::readsDatabaseAddresses()
{
    const auto postgres = parseDatabaseUrl("postgresql://scores:p%40ss@db.example:5433/boards");
    QVERIFY(std::holds_alternative<DatabaseAddress>(postgres));
    const auto& address = std::get<DatabaseAddress>(postgres);
    QCOMPARE(address.kind, DatabaseAddress::Kind::Postgres);
    QCOMPARE(address.host, "db.example");
    QCOMPARE(address.port, 5433);
    QCOMPARE(address.user, "scores");
    QCOMPARE(address.password, "p@ss");
    QCOMPARE(address.database, "boards");
    QVERIFY(!printableDatabaseUrl(address).contains("p@ss"));

    const auto socket = parseDatabaseUrl("postgres://scores@/boards?host=/run/postgresql");
    QCOMPARE(std::get<DatabaseAddress>(socket).host, "/run/postgresql");
    QCOMPARE(std::get<DatabaseAddress>(parseDatabaseUrl("sqlite:/srv/s.sqlite")).sqliteFile,
             "/srv/s.sqlite");
    for (const char* wrong : { "mysql://x/y", "sqlite:", "postgresql://host/", "scores.sqlite" }) {
        QVERIFY2(std::holds_alternative<QString>(parseDatabaseUrl(wrong)), wrong);
    }
}

QTEST_GUILESS_MAIN(ConfigTest)
#include "ConfigTest.moc"
