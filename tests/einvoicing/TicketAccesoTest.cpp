// The login ticket that is signed and the login response that is read.
#include "core/seam/AppError.h"
#include "einvoicing/Twsaa.h"
#include "einvoicing/XmlObject.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace trv;

namespace {

// The offset is fixed and given in seconds east of UTC, so -3 * 3600 is three hours behind it. The
// zone of the machine running the tests plays no part.
QDateTime EnZona(int anio, int mes, int dia, int h, int m, int s, int segundosAlEste)
{
    return QDateTime(QDate(anio, mes, dia), QTime(h, m, s), Qt::OffsetFromUTC, segundosAlEste);
}

} // namespace

TEST(TicketAcceso, TicketIsTheTemplateWithServiceUniqueIdAndTwelveHoursEitherSide)
{
    // The clock is replaced just for this one call and restored before any check, because a failed
    // ASSERT leaves the test at once and would leave the fixed time in force for later tests.
    SetRelojWsaa([] { return EnZona(2026, 11, 20, 10, 15, 30, -3 * 3600); });
    const QString xml = TOpenSSL::TicketAcceso(QStringLiteral("wsfe"));
    SetRelojWsaa(nullptr);

    const QRegularExpression id(QStringLiteral("<uniqueId>(\\d+)</uniqueId>"));
    const auto m = id.match(xml);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(xml);
    // The limit is the largest signed 32-bit number. Reading the digits as 64 bits lets a value
    // above it show as too large instead of failing to convert.
    EXPECT_LT(m.captured(1).toLongLong(), 2147483647LL);
    // The id is random, so it is swapped for N and the remainder can be compared as one exact
    // text. Twelve hours either side of 10:15:30 on the 20th are 22:15:30 on the 19th and on the
    // 20th.
    QString resto = xml;
    resto.replace(id, QStringLiteral("<uniqueId>N</uniqueId>"));
    EXPECT_EQ(resto, QStringLiteral("<?xml version=\"1.0\"?>\n<loginTicketRequest version=\"1.0\"><header>"
                                    "<uniqueId>N</uniqueId>"
                                    "<generationTime>2026-11-19T22:15:30-03:00</generationTime>"
                                    "<expirationTime>2026-11-20T22:15:30-03:00</expirationTime></header>"
                                    "<service>wsfe</service></loginTicketRequest>"));
}

TEST(TicketAcceso, UniqueIdsAreDrawnAtRandomBelowTheLimit)
{
    QSet<QString> vistos;
    for (int i = 0; i < 40; ++i) {
        TTicketAcceso t(TOpenSSL::TicketAcceso(QStringLiteral("wsfe")));
        const int n = t.UniqueId();
        EXPECT_GE(n, 0);
        // An int can hold 2147483647 itself, so this excludes exactly that value.
        EXPECT_LT(qint64(n), 2147483647LL);
        vistos.insert(QString::number(n));
    }
    // Repeated ids collapse in the set. Ten coincidences in forty would still fail, but a few are
    // tolerated; a constant id would leave a single entry.
    EXPECT_GT(vistos.size(), 30);
}

TEST(TicketAcceso, TimesAreWrittenInTheAgencysZoneWhateverTheMomentsZone)
{
    // The second case crosses a year: 02:00:05 at +01:00 is 01:00:05 UTC, which is 22:00:05 of the
    // previous day at -03:00. The third is already in the target zone and must stay as it is.
    const struct {
        QDateTime momento;
        const char* texto;
    } casos[] = {
        {EnZona(2026, 11, 20, 15, 0, 0, 0), "2026-11-20T12:00:00-03:00"},
        {EnZona(2026, 1, 1, 2, 0, 5, 3600), "2025-12-31T22:00:05-03:00"},
        {EnZona(2026, 7, 9, 23, 59, 59, -3 * 3600), "2026-07-09T23:59:59-03:00"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TTicketAccesoCustom::UTCformat(c.momento), QLatin1String(c.texto));
}

TEST(TicketAcceso, ResponseGivesTokenAndSignOrNothing)
{
    // Missing parts read as empty, independently of each other: an empty token does not hide the
    // sign. Credentials under a root other than loginTicketResponse are not looked at.
    const struct {
        const char* xml;
        const char* token;
        const char* sign;
    } casos[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><loginTicketResponse version=\"1.0\">"
         "<header><uniqueId>77</uniqueId></header><credentials><token>PD94bWwg+/=</token><sign>c2lnbg==</sign>"
         "</credentials></loginTicketResponse>",
         "PD94bWwg+/=", "c2lnbg=="},
        {"<loginTicketResponse version=\"1.0\"><header><uniqueId>77</uniqueId></header></loginTicketResponse>", "", ""},
        {"<loginTicketResponse><credentials><token/><sign>s</sign></credentials></loginTicketResponse>", "", "s"},
        {"<otraCosa><credentials><token>t</token><sign>s</sign></credentials></otraCosa>", "", ""},
    };
    for (const auto& c : casos) {
        TRespTicketAcceso r(QString::fromUtf8(c.xml));
        EXPECT_EQ(r.token(), QString::fromUtf8(c.token)) << c.xml;
        EXPECT_EQ(r.sign(), QString::fromUtf8(c.sign)) << c.xml;
    }
    // Missing credentials are no error, but text that is not complete XML is, and the constructor
    // itself throws.
    EXPECT_THROW(TRespTicketAcceso(QStringLiteral("<loginTicketResponse><credentials>")), AppError);
}

TEST(TicketAcceso, DottedPathsCreateMissingElementsAndUniqueIdReadsZeroWhenNotANumber)
{
    TTicketAccesoCustom t(QStringLiteral("<a><header><uniqueId>abc</uniqueId></header><b/></a>"));
    EXPECT_EQ(t.UniqueId(), 0);
    // Called for its effect: the path starts at the root, reuses the b that exists and adds c and
    // d beneath it. Writing the document out also puts the XML declaration in front.
    t.ObtenerNodo(QStringLiteral("a.b.c.d"));
    EXPECT_EQ(
        t.XMLContent(),
        QStringLiteral("<?xml version=\"1.0\"?>\n<a><header><uniqueId>abc</uniqueId></header><b><c><d/></c></b></a>"));
    t.SetUniqueId(2147483646);
    EXPECT_EQ(t.UniqueId(), 2147483646);
}

// A response nested far deeper than any real one is refused before its tree
// is built (building it takes minutes at a hundred thousand levels); one at
// the depth a reply may have is read.
TEST(TicketAcceso, AResponseNestedDeeperThanAReplyMayBeIsRefusedBeforeItIsBuilt)
{
    // The root counts as a level too, so 50 nested elements make 51 and are read, while 65 make 66
    // and pass the limit of 64.
    const struct {
        int niveles;
        bool leido;
    } casos[] = {{50, true}, {65, false}, {100000, false}, {1000000, false}};
    for (const auto& c : casos) {
        // The credentials come after the nested chain, as its sibling, so getting the token shows
        // that the reader came back up correctly from the depth.
        const QString xml = QStringLiteral("<loginTicketResponse>") + QStringLiteral("<a>").repeated(c.niveles) +
                            QStringLiteral("</a>").repeated(c.niveles) +
                            QStringLiteral("<credentials><token>T</token><sign>S</sign></credentials>"
                                           "</loginTicketResponse>");
        try {
            TRespTicketAcceso r(xml);
            EXPECT_TRUE(c.leido) << c.niveles;
            EXPECT_EQ(r.token(), QStringLiteral("T"));
        } catch (const AppError& e) {
            EXPECT_FALSE(c.leido) << c.niveles;
            // The start and the end of the message are checked, leaving whatever stands between
            // them free to change.
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Documento XML inválido")));
            EXPECT_TRUE(e.text().endsWith(QStringLiteral("los elementos se anidan más de 64 niveles")))
                << qPrintable(e.text());
        }
    }
}
