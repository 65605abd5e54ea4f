#pragma once
// What a person reading a list grid should meet, checked on a shown screen:
// captions rather than field names, amounts in the regional format with two
// decimals, no cell cut, and the columns following the window's width.
#include "core/ui/GrillaVista.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

namespace trv::test {

// Fields whose names are no words a reader knows.
inline const QSet<QString>& CamposSinTitulo()
{
    static const QSet<QString> campos{QStringLiteral("CodigoEmpresa"),
                                      QStringLiteral("NombreEmpresa"),
                                      QStringLiteral("NroCuit"),
                                      QStringLiteral("LineaAExportar"),
                                      QStringLiteral("CrtExp"),
                                      QStringLiteral("BaseImp"),
                                      QStringLiteral("Porc"),
                                      QStringLiteral("CodigoRegimen"),
                                      QStringLiteral("CodProvAfip"),
                                      QStringLiteral("TipoComprobanteSTR"),
                                      QStringLiteral("NroComprobanteLegal")};
    return campos;
}

inline int SumaAnchos(const GrillaVista* g)
{
    int total = 0;
    for (int i = 0; i < g->Modelo()->columnCount(); ++i)
        total += g->columnWidth(i);
    return total;
}

// The grid of a shown window `ventana`, with rows; `que` names the case.
inline void ComprobarGrillaLegible(QWidget* ventana, GrillaVista* g, const char* que)
{
    SCOPED_TRACE(que);
    const GrillaModelo* m = g->Modelo();
    ASSERT_GT(m->rowCount(), 0);
    static const QRegularExpression importe(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    bool algunImporte = false;
    for (int c = 0; c < m->columnCount(); ++c) {
        const QString campo = m->Columnas()[c].campo;
        const QString titulo = m->TituloColumna(c);
        if (CamposSinTitulo().contains(campo)) {
            EXPECT_NE(titulo, campo) << "the caption of column " << c << " is its field's name";
        }
        // Nothing cut: the caption and every cell fit their column.
        EXPECT_GE(g->columnWidth(c), g->horizontalHeader()->sectionSizeHint(c)) << titulo.toStdString();
        EXPECT_GE(g->columnWidth(c), static_cast<const QAbstractItemView*>(g)->sizeHintForColumn(c))
            << titulo.toStdString();
        if (m->TipoColumna(c) != TipoCampo::Real || !m->Columnas()[c].formato.isEmpty())
            continue;
        algunImporte = true;
        for (int f = 0; f < m->rowCount(); ++f)
            EXPECT_TRUE(importe.match(m->TextoCelda(f, c)).hasMatch())
                << titulo.toStdString() << " row " << f << ": " << m->TextoCelda(f, c).toStdString();
    }
    EXPECT_TRUE(algunImporte) << "no amount column";

    // The columns fill the grid's width, and follow the window when it grows.
    ASSERT_GE(g->ColumnaElastica(), 0);
    if (SumaAnchos(g) >= g->viewport()->width() + 2)
        ventana->resize(SumaAnchos(g) + 200, ventana->height());
    QApplication::processEvents();
    EXPECT_NEAR(SumaAnchos(g), g->viewport()->width(), 1);
    const int antes = g->columnWidth(g->ColumnaElastica());
    ventana->resize(ventana->width() + 300, ventana->height());
    QApplication::processEvents();
    EXPECT_NEAR(SumaAnchos(g), g->viewport()->width(), 1);
    EXPECT_GT(g->columnWidth(g->ColumnaElastica()), antes + 250);
}

} // namespace trv::test
