#include "net/requesttarget.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestRequestTarget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What TLS sessions and proxy answers are kept by: the scheme, host and port as written,
    // never the user info, path, query or fragment.
    void originsLeaveAllButTheAuthority_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("origin");
        QTest::newRow("a page") << u"https://status.example.com/api/v2/summary.json"_s
                                << QByteArray("https://status.example.com");
        QTest::newRow("a port") << u"http://127.0.0.1:8080/x"_s << QByteArray("http://127.0.0.1:8080");
        QTest::newRow("user info") << u"https://user:p%40ss@host.example:8443/a@b"_s
                                   << QByteArray("https://host.example:8443");
        QTest::newRow("a query without a path")
            << u"https://host.example?q=a/b@c"_s << QByteArray("https://host.example");
        QTest::newRow("a fragment") << u"https://host.example#top"_s << QByteArray("https://host.example");
        QTest::newRow("IPv6") << u"http://[::1]:9000/"_s << QByteArray("http://[::1]:9000");
        QTest::newRow("an international name")
            << u"https://bücher.example/"_s << QByteArray("https://xn--bcher-kva.example");
        QTest::newRow("no authority") << u"mailto:someone@example.com"_s << QByteArray();
    }
    void originsLeaveAllButTheAuthority()
    {
        QFETCH(QString, url);
        QFETCH(QByteArray, origin);
        const RequestTarget target = RequestTarget::of(QUrl(url));
        QCOMPARE(target.origin, origin);
        QCOMPARE(target.encoded, QUrl(url).toEncoded());
    }
};

QTEST_APPLESS_MAIN(TestRequestTarget)
#include "tst_requesttarget.moc"
