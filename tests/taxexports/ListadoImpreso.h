#pragma once
// What a person reading a printed list should meet, checked on the PDF's
// text with its layout kept: the page header with the company and the
// period, the rows' amounts in the format of the total, the total standing
// under its column, and a long name printed whole.
#include "support/PdfText.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

namespace trv::test {

struct ListadoEsperado {
    QString empresa;     // the active company's name
    QString periodo;     // as the header says it
    QString total;       // the total's text
    QString filaImporte; // an amount of a row, in the same format
    QString nombre;      // a name longer than its column
};

// The PDF's text in the order its pages draw it (pdftotext -raw).
inline QString TextoEnOrden(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The column (in characters of the layout text) where the last occurrence
// of `texto` ends; -1 when absent.
inline int FinDeColumna(const QStringList& lineas, const QString& texto)
{
    for (int i = int(lineas.size()) - 1; i >= 0; --i) {
        const int p = int(lineas[i].lastIndexOf(texto));
        if (p >= 0)
            return p + int(texto.size());
    }
    return -1;
}

inline void ComprobarListadoImpreso(const QString& pdf, const ListadoEsperado& e, const char* que)
{
    SCOPED_TRACE(que);
    const QString texto = PdfText(pdf);
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    const QString plano = texto.simplified();
    ASSERT_FALSE(e.empresa.isEmpty());
    EXPECT_TRUE(plano.contains(QStringLiteral("Empresa : ") + e.empresa)) << plano.toStdString();
    EXPECT_TRUE(plano.contains(QStringLiteral("Período : ") + e.periodo)) << plano.toStdString();
    EXPECT_TRUE(plano.contains(QStringLiteral("Página 1")));
    EXPECT_TRUE(plano.contains(e.filaImporte)) << plano.toStdString();
    if (!e.nombre.isEmpty()) {
        // In the order the page draws its texts: a name drawn smaller shares
        // its line with larger texts, which the layout text interleaves.
        const QString enOrden = TextoEnOrden(pdf).simplified();
        EXPECT_TRUE(enOrden.contains(e.nombre)) << "the name is cut: " << enOrden.toStdString();
    }
    // The total ends where the amounts of its column end.
    const int finTotal = FinDeColumna(lineas, e.total);
    const int finFila = FinDeColumna(lineas, e.filaImporte);
    ASSERT_GE(finTotal, 0) << "no total " << e.total.toStdString() << "\n" << texto.toStdString();
    ASSERT_GE(finFila, 0);
    EXPECT_NEAR(finTotal, finFila, 2) << texto.toStdString();
}

} // namespace trv::test
