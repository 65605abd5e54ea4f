/*
 * Checks the text forms of two number sets, one holding 0 to 2047 and one holding byte values.
 * Texts are parsed into a set and its members compared with a list, and sets are written back as
 * text. The two parsers follow different rules for reversed ranges, numbers out of range and
 * malformed text, so what holds for one cannot be assumed of the other.
 */
#include "support/QStringPrint.h"
#include "core/text/Conjuntos.h"

#include <gtest/gtest.h>

using namespace trv;

namespace {

// Asks for each number in turn, so the list is ascending whatever order the text had.
QList<int> Members(const TipoSet2048& s)
{
    QList<int> out;
    for (int n = 0; n < 2048; ++n)
        if (InSet2048(quint16(n), s))
            out << n;
    return out;
}

} // namespace

TEST(Set2048, RangesFromText)
{
    TipoSet2048 s;
    EXPECT_TRUE(StrToSet2048(QStringLiteral("0-2047"), s));
    EXPECT_EQ(Members(s).size(), 2048);
    EXPECT_TRUE(StrToSet2048(QStringLiteral("2040-2100"), s));
    EXPECT_EQ(Members(s), (QList<int>{2040, 2041, 2042, 2043, 2044, 2045, 2046, 2047}));
    EXPECT_FALSE(InSet2048(2048, s));
    EXPECT_TRUE(StrToSet2048(QStringLiteral(" 1 - 3 , 7 "), s));
    EXPECT_EQ(Members(s), (QList<int>{1, 2, 3, 7}));
    EXPECT_TRUE(StrToSet2048(QStringLiteral("5-3"), s)); // either order
    EXPECT_EQ(Members(s), (QList<int>{3, 4, 5}));
    EXPECT_TRUE(StrToSet2048(QString(), s));
    EXPECT_TRUE(Members(s).isEmpty());
    EXPECT_TRUE(StrToSet2048(QStringLiteral("0-70000"), s)); // big numbers do not wrap
    EXPECT_EQ(Members(s).size(), 2048);
    // Cut to 16 bits this would be 0; the empty set shows it is dropped, and the text still counts
    // as well formed.
    EXPECT_TRUE(StrToSet2048(QStringLiteral("65536"), s));
    EXPECT_TRUE(Members(s).isEmpty());
}

TEST(Set2048, MalformedTextsKeepWhatWasRead)
{
    struct Case {
        const char* text;
        QList<int> members;
    };
    // What was complete before the fault stays: "1,,2" keeps 1 and never reaches the 2, while the
    // open range in "4,1-" adds nothing, not even its 1.
    const Case cases[] = {
        {"1,2,", {1, 2}}, {"1,,2", {1}}, {"1;2", {}}, {"4,1-", {4}}, {"4,1-3,", {1, 2, 3, 4}}, {"x", {}}, {"7,a", {7}},
    };
    for (const Case& c : cases) {
        TipoSet2048 s;
        AddToSet2048(100, s); // emptied first
        EXPECT_FALSE(StrToSet2048(QLatin1String(c.text), s)) << c.text;
        EXPECT_EQ(Members(s), c.members) << c.text;
    }
    EXPECT_EQ(DescomponerSet2048Str(QStringLiteral("1-3,7")), QStringLiteral("1,2,3,7"));
    EXPECT_EQ(DescomponerSet2048Str(QStringLiteral("10,2-1,;")), QStringLiteral("1,2,10"));
    EXPECT_EQ(DescomponerSet2048Str(QString()), QString());
}

TEST(Set2048, LongTextsAndInclusion)
{
    QString text;
    for (int n = 0; n < 200; n += 2)
        text += QString::number(n) + QLatin1Char(',');
    text += QStringLiteral("2047");
    ASSERT_GT(text.size(), 255);
    TipoSet2048 s;
    EXPECT_TRUE(StrToSet2048(text, s));
    EXPECT_EQ(Members(s).size(), 101);
    EXPECT_TRUE(InSet2048(2047, s));

    TipoSet2048 permitido, pedido;
    StrToSet2048(QStringLiteral("0-300"), permitido);
    StrToSet2048(QStringLiteral("5,256-300"), pedido);
    // The containing set goes first, although the name can be read the other way: 301 in the
    // second breaks the inclusion.
    EXPECT_TRUE(IsSet2048AInSet2048B(permitido, pedido));
    AddToSet2048(301, pedido);
    EXPECT_FALSE(IsSet2048AInSet2048B(permitido, pedido));
    EmptySet2048(pedido);
    EXPECT_TRUE(IsSet2048AInSet2048B(permitido, pedido));
    RangeToSet2048(2050, 2045, pedido);
    EXPECT_EQ(Members(pedido), (QList<int>{2045, 2046, 2047}));
}

TEST(SetOfByte, TextFormAndInLists)
{
    TSetOfByte s = SetOfByte({9});
    EXPECT_TRUE(StrToSet(QStringLiteral("1-3,7"), s));
    EXPECT_EQ(s, SetOfByte({1, 2, 3, 7}));
    EXPECT_EQ(SetToStrIN(s), QStringLiteral("1-3,7"));
    TSetOfByte back;
    EXPECT_TRUE(StrToSet(SetToStrIN(s), back));
    EXPECT_EQ(back, s);
    EXPECT_TRUE(StrToSet(QStringLiteral("5-3,8"), s)); // a high-to-low range adds nothing
    EXPECT_EQ(s, SetOfByte({8}));
    // The low byte is kept, 300 - 256 = 44, where the larger set drops what does not fit.
    EXPECT_TRUE(StrToSet(QStringLiteral("256,300"), s)); // numbers wrap at 256
    EXPECT_EQ(s, SetOfByte({0, 44}));
    const TSetOfByte before = s;
    EXPECT_FALSE(StrToSet(QStringLiteral("1,2,"), s)); // left as it was
    EXPECT_EQ(s, before);

    EXPECT_EQ(SetToStrIN(SetOfByte({0, 1, 5, 6, 255})), QStringLiteral("0-1,5-6,255"));
    EXPECT_EQ(SetToStrIN(TSetOfByte()), QString());
    EXPECT_EQ(SetOfToStrIN(SetOfByte({0, 1, 5, 6, 255})), QStringLiteral("1,5,6,255"));
    EXPECT_EQ(SetOfToStrIN(SetOfByte({0})), QString());
    // Members come in byte order, 39, 68, 80, 92; the quote and the backslash are doubled and 0 is
    // left out.
    EXPECT_EQ(SetOfCharToStrIN(SetOfByte({'P', 'D', '\'', '\\', 0})), QStringLiteral("'''','D','P','\\\\'"));
    EXPECT_EQ(SetOfCharToStrIN(TSetOfChar()), QString());

    TArrayOfInt a{};
    a[0] = 5;
    a[3] = -2;
    a[254] = 9;
    EXPECT_EQ(ArrayOfIntToStr(a), QStringLiteral("5,-2,9"));
    EXPECT_EQ(ArrayOfIntToStr(TArrayOfInt{}), QString());
}

TEST(SetOfByte, SingleMembers)
{
    EXPECT_TRUE(EsSetOfByteConUnSoloItem(SetOfByte({0, 12})));
    EXPECT_FALSE(EsSetOfByteConUnSoloItem(SetOfByte({0})));
    EXPECT_FALSE(EsSetOfByteConUnSoloItem(SetOfByte({3, 12})));
    // Zero is no item here, and the lowest of the others is given, 12 before 200.
    EXPECT_EQ(GetItemFromSetOfByte(SetOfByte({0, 200, 12})), 12);
    EXPECT_EQ(GetItemFromSetOfByte(SetOfByte({0})), 0);
    EXPECT_EQ(GetItemFromSetOfChar(SetOfByte({'P', 'D'})), QLatin1Char('D'));
    // With no member the answer is character 255, not 0 as for bytes.
    EXPECT_EQ(GetItemFromSetOfChar(TSetOfChar()).unicode(), 255);
}
