// Guards which site addresses the game takes from its settings, and the form it keeps them in.
#include "web/SiteAddress.h"

#include <QtTest>

class SiteAddressTest : public QObject
{
    Q_OBJECT

private slots:
    void taken_data();
    void taken();
    void ignored_data();
    void ignored();
    void builtInAddressIsTakenAsItIs();
};

void SiteAddressTest::taken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("address");

    QTest::newRow("https") << "https://scores.example.org"
                           << "https://scores.example.org";
    QTest::newRow("http") << "http://scores.example.org"
                          << "http://scores.example.org";
    QTest::newRow("lone slash dropped") << "https://scores.example.org/"
                                        << "https://scores.example.org";
    QTest::newRow("port") << "http://scores.example.org:8080"
                          << "http://scores.example.org:8080";
    QTest::newRow("port and slash") << "https://scores.example.org:8443/"
                                    << "https://scores.example.org:8443";
    QTest::newRow("capitals lowered") << "HTTPS://Scores.Example.ORG"
                                      << "https://scores.example.org";
    QTest::newRow("single-label host") << "http://localhost:8000"
                                       << "http://localhost:8000";
    QTest::newRow("IPv4") << "http://192.168.1.20"
                          << "http://192.168.1.20";
    QTest::newRow("IPv6") << "http://[fd00::20]:8080"
                          << "http://[fd00::20]:8080";
    QTest::newRow("international host in ASCII")
        << QString::fromUtf8("https://bücher.example") << "https://xn--bcher-kva.example";
}

void SiteAddressTest::taken()
{
    QFETCH(QString, text);
    QFETCH(QString, address);
    const std::optional<QString> accepted = acceptedSiteAddress(text);
    QVERIFY(accepted.has_value());
    QCOMPARE(*accepted, address);
    QCOMPARE(chooseSiteAddress(text), address);
}

void SiteAddressTest::ignored_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("garbage") << "scores please";
    QTest::newRow("host alone") << "scores.example.org";
    QTest::newRow("relative to the scheme") << "//scores.example.org";
    QTest::newRow("relative path") << "/cgi-bin/toptimes.pl";
    QTest::newRow("ftp") << "ftp://scores.example.org";
    QTest::newRow("file") << "file:///etc/passwd";
    QTest::newRow("javascript") << "javascript:alert(1)";
    QTest::newRow("data") << "data:text/html,<b>hi</b>";
    QTest::newRow("scheme, no slashes") << "http:scores.example.org";
    QTest::newRow("no host") << "http://";
    QTest::newRow("no host, slash") << "https:///";
    QTest::newRow("port alone") << "http://:8080";
    QTest::newRow("path") << "https://scores.example.org/sumdash";
    QTest::newRow("path with slash") << "https://scores.example.org/sumdash/";
    QTest::newRow("two slashes") << "https://scores.example.org//";
    QTest::newRow("query") << "https://scores.example.org?x=1";
    QTest::newRow("empty query") << "https://scores.example.org/?";
    QTest::newRow("fragment") << "https://scores.example.org#top";
    QTest::newRow("empty fragment") << "https://scores.example.org#";
    QTest::newRow("user") << "https://kid@scores.example.org";
    QTest::newRow("user and password") << "https://kid:secret@scores.example.org";
    QTest::newRow("empty user") << "https://@scores.example.org";
    QTest::newRow("a host behind a user") << "https://www.pellmoor.example@elsewhere.example";
    QTest::newRow("port 0") << "http://scores.example.org:0";
    QTest::newRow("port out of range") << "http://scores.example.org:65536";
    QTest::newRow("port not a number") << "http://scores.example.org:http";
    QTest::newRow("blank before") << " https://scores.example.org";
    QTest::newRow("blank after") << "https://scores.example.org ";
    QTest::newRow("blank inside") << "https://scores example.org";
    QTest::newRow("line break") << "https://scores.example.org\n/evil";
    QTest::newRow("percent in host") << "https://scores%2Eexample.org";
    QTest::newRow("backslash") << "https://scores.example.org\\evil";
    QTest::newRow("unclosed IPv6") << "http://[fd00::20";
}

void SiteAddressTest::ignored()
{
    QFETCH(QString, text);
    const std::optional<QString> accepted = acceptedSiteAddress(text);
    QVERIFY2(!accepted.has_value(), qPrintable(accepted.value_or(QString())));
    QCOMPARE(chooseSiteAddress(text), builtInSiteAddress());
}

void SiteAddressTest::builtInAddressIsTakenAsItIs()
{
    // Every page and the submission hang off the built-in address as well: it obeys the rule.
    QCOMPARE(acceptedSiteAddress(builtInSiteAddress()).value_or(QString()), builtInSiteAddress());
}

QTEST_APPLESS_MAIN(SiteAddressTest)
#include "SiteAddressTest.moc"
