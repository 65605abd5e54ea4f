// A sale of Corralón El Progreso for the mixed-collection save tests: an
// editor with a stored voucher of a type and total written from its work
// rows (FacturaDeTrabajo.h), and its payment items in the work table.
#pragma once

#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "entities/Empresas.h"
#include "invoicing/CobroMixto.h"
#include "FacturaDeTrabajo.h"
#include "FilasConsulta.h"

#include <gtest/gtest.h>

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace trv::test {

inline constexpr quint8 kFacturaB = 13;
inline constexpr quint8 kNotaCreditoB = 19;
inline constexpr qint64 kCorralon = 2;
inline constexpr qint64 kBanco = 9881; // B01
inline constexpr qint64 kVisa6 = 3;    // VISA, 6 instalments at 10 %

// One payment item: kind, amount, surcharge, total with surcharge, bank.
struct ItemCMixto {
    quint8 tipo;
    double importe;
    double recargo = 0;
    double total = 0;
    qint64 banco = 0;
};

// An editor of the customer with a stored voucher of the type and total
// written from its work rows, and its items in the work table.
struct VentaCMixto {
    TEditorFacturador ed{TFFactArticulos};
    TRComprobante c;

    VentaCMixto(quint8 tipo, double total, const QList<ItemCMixto>& items)
    {
        ed.InsertNuevoTMP();
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, QVariant(kCorralon), ed.Emp));
        const QString t = QString::number(total, 'f', 2);
        const QStringList sets = CabeceraVentaCorralon(tipo, t);
        EXPECT_TRUE(GenerarFacturaDeTrabajo(ed, sets, c));
        for (const ItemCMixto& i : items) {
            const bool tarjeta = i.tipo == kCMixtoTarjetaCredito;
            Conexion().exec(QStringLiteral("INSERT INTO TMP_CompCobroMixto (Id_CompTmp, Id_Entidad, TipoMovCaja, "
                                           "Id_TarjetaPlan, Id_Tarjeta, NroPlan, Cuotas, Importe, PorcInteres, "
                                           "ImporteRecargo, ImporteCuota, TotalConRecargo, Id_Banco, Estado) "
                                           "VALUES (%1, 1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, 20)")
                                .arg(ed.IdCompTmp())
                                .arg(i.tipo)
                                .arg(tarjeta ? QString::number(kVisa6) : QStringLiteral("NULL"))
                                .arg(tarjeta ? QStringLiteral("1") : QStringLiteral("NULL"))
                                .arg(tarjeta ? QStringLiteral("3") : QStringLiteral("NULL"))
                                .arg(tarjeta ? QStringLiteral("6") : QStringLiteral("NULL"))
                                .arg(i.importe, 0, 'f', 2)
                                .arg(tarjeta ? QStringLiteral("10") : QStringLiteral("0"))
                                .arg(i.recargo, 0, 'f', 2)
                                .arg(tarjeta ? (i.total / 6) : 0, 0, 'f', 2)
                                .arg(i.total != 0 ? i.total : i.importe, 0, 'f', 2)
                                .arg(i.banco != 0 ? QString::number(i.banco) : QStringLiteral("NULL")));
        }
    }
};


} // namespace trv::test
