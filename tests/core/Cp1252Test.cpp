#include "core/text/Cp1252.h"

#include <gtest/gtest.h>

using namespace trv;

TEST(Cp1252, AgencyTextBytes)
{
    EXPECT_EQ(ToCp1252(QString::fromUtf8("ñá€")), QByteArray("\xF1\xE1\x80"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Peña ÁÉÍÓÚ\r\n")), QByteArray("Pe\xF1"
                                                                        "a \xC1\xC9\xCD\xD3\xDA\r\n"));
    // Characters outside the code page become '?', one byte each.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u4e2db\U0001F600c")), QByteArray("a?b?c"));
    // A surrogate without its pair is one character outside the page too.
    const QString sueltos = QString(QChar(0xDC00)) + QLatin1Char('x') + QChar(0xD83D);
    EXPECT_EQ(ToCp1252(sueltos), QByteArray("?x?"));
    EXPECT_FALSE(IsCp1252(QString::fromUtf8("\u4e2d")));
    EXPECT_TRUE(IsCp1252(QString::fromUtf8("ñ€´")));
    EXPECT_EQ(FromCp1252(QByteArray("\xF1\xE1\x80")), QString::fromUtf8("ñá€"));
}
