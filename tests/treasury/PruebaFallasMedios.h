#pragma once
// What the tests of failed and interrupted saves share: the demo company with
// the server's forced failures loaded, a collection that pays two salesmen's
// commissions and the collector's and is settled with cash, a received
// cheque with both scanned sides and a credit card; a payment order settled
// with cash and a debit card; and the check that an undone save leaves
// nothing in force.
#include "PruebaCobrosPagos.h"
#include "core/data/Consulta.h"

#include "core/data/DataModule.h"
#include "support/Puestos.h"
#include "support/Rutas.h"
#include "support/TestDb.h"
#include "treasury/Cheques.h"
#include "treasury/CobrosPagos.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>

namespace trv::test {

inline constexpr qint32 kClienteConCobrador = 1; // CONSTRUCTORA MEDITERRANEA S.R.L.: salesman 15, collector 20 at 1.5 %
inline constexpr qint32 kVendedora = 15;         // LOPEZ MARCELA
inline constexpr qint32 kVendedor = 18;          // LUNA MARTIN EZEQUIEL
inline constexpr qint32 kCobrador = 20;          // MEDINA RAUL OSCAR

// The scanned sides of the received cheque (the start of a JPEG file).
inline const QByteArray kFrente = QByteArray::fromHex("ffd8ffe000104a46494600010101004800480000ffdb0043000a");
inline const QByteArray kDorso = QByteArray::fromHex("ffd8ffe000104a46494600010101004800480000ffdb0043000d");

enum class Operacion { Cobro, Pago };

class PruebaFallasMedios : public PruebaCobrosPagos {
protected:
    // The forced-failure triggers are loaded when the schema is made, before
    // any other session of the test is open.
    explicit PruebaFallasMedios(QString etiqueta)
        : PruebaCobrosPagos(std::move(etiqueta), {QStringLiteral("db/testing/810-fallas-provocadas.sql")})
    {}

    void SetUp() override
    {
        PruebaCobrosPagos::SetUp();
        if (!EsquemaDelPuesto().isEmpty()) {
            // A workstation: the company its parent prepared, the invoices
            // read back by their numbers.
            facA = Comprobante(IdFactura(QStringLiteral("00002310")));
            facB = Comprobante(IdFactura(QStringLiteral("00002322")));
            facP = Comprobante(IdFactura(QStringLiteral("00007781")));
            return;
        }
        SetSucursal(false, false, false); // plain receipts, type 42
        Exec(QStringLiteral(
            "UPDATE Sucursales SET UsaCobradores = 1, LiquidarComisionesCompImpagos = 0 WHERE Id_Sucursal = 1"));
        Exec(QStringLiteral(
            "INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, Grupo, "
            "ProximoNro, Copias) VALUES (2, 113, 'Liquidacion de Comisiones', 'LC', 1, 'Comisiones', 318, 1)"));
        // Two invoices of the customer, each with its salesman's commission
        // (3 % of the net) worked out when it was issued.
        facA = Factura(12, kClienteConCobrador, QStringLiteral("00002310"), 121000, EncodeDate(2026, 11, 12));
        facB = Factura(12, kClienteConCobrador, QStringLiteral("00002322"), 60500, EncodeDate(2026, 11, 26));
        struct Venta {
            qint32 id, vendedor;
            const char *codigo, *neto, *iva, *comision;
        };
        for (const Venta& v : {Venta{facA.IdComprobante, kVendedora, "900", "100000", "21000", "3000"},
                               Venta{facB.IdComprobante, kVendedor, "901", "50000", "10500", "1500"}})
            Exec(QStringLiteral(
                     "UPDATE Comprobantes SET Id_Vendedor = %2, CodigoVendedor = '%3', PorcComisionVendedor = 3, "
                     "ImporteComisionVendedor = %4, SubTotal = %5, NetoGravado = %5, IVA = %6 "
                     "WHERE Id_Comprobante = %1")
                     .arg(v.id)
                     .arg(v.vendedor)
                     .arg(QLatin1String(v.codigo), QLatin1String(v.comision), QLatin1String(v.neto),
                          QLatin1String(v.iva)));
        facA = Comprobante(facA.IdComprobante);
        facB = Comprobante(facB.IdComprobante);
        // The supplier's invoice of 96,800 (80,000 plus VAT).
        facP = Factura(26, kProveedor, QStringLiteral("00007781"), 96800, EncodeDate(2026, 11, 20));
    }

    static qint32 IdFactura(const QString& nro)
    {
        return Valor(QStringLiteral("SELECT Id_Comprobante FROM Comprobantes WHERE NroComprobante = '%1'").arg(nro))
            .toInt();
    }

    static TRComprobante Comprobante(qint32 id)
    {
        TRComprobante c;
        EXPECT_TRUE(GetRComprobante(id, c));
        return c;
    }

    // The collection: both invoices settled with 31,500 in cash, a cheque of
    // 100,000 with its two sides and 50,000 on a credit card.
    void ComponerCobro(TConformacionCobrosPagos& W)
    {
        TAComprobantesImpagos imp;
        imp[1] = Impago(facA, 121000);
        imp[2] = Impago(facB, 60500);
        Abrir(W, TOperCobranza::TOCCobro, TOrigenImputacion::TOIMenu, imp, kClienteConCobrador, 181500);
        ASSERT_TRUE(W.AgregarEfectivo('P', 1, 31500));
        TRChequeConformacion ch;
        ch.FechaDeposito = EncodeDate(2027, 1, 8);
        ch.IdEntidadBancaria = 2;
        ch.CodigoBanco = QStringLiteral("007");
        ch.NroCheque = QStringLiteral("62004415");
        ch.CodDivisa = 'P';
        ch.CotDivisa = 1;
        ch.Importe = 100000;
        ch.Clase = 2;
        ch.FirmanteCuit = QStringLiteral("30708456124");
        ch.FirmanteNombre = QStringLiteral("CONSTRUCTORA MEDITERRANEA S.R.L.");
        ASSERT_TRUE(W.AgregarCheque(ch));
        Exec(QStringLiteral("UPDATE CobroConfCheques SET ImagenFrente = X'%1', ImagenDorso = X'%2'")
                 .arg(QString::fromLatin1(kFrente.toHex()), QString::fromLatin1(kDorso.toHex())));
        Exec(QStringLiteral("INSERT INTO CobroConfTarjetas (Clase, FechaDeposito, Id_Tarjeta, CodigoTarjeta, NroCupon, "
                            "ImporteTotal) VALUES (0, '2026-12-10', %1, '960', '004417', 50000)")
                 .arg(kTarjetas));
        W.CalcularTotales();
        ASSERT_DOUBLE_EQ(W.TotalTotal, 181500);
        ASSERT_TRUE(W.TerminarHabilitado);
    }

    // The payment order: the supplier's invoice settled with 36,800 in cash
    // and 60,000 on a debit card.
    void ComponerPago(TConformacionCobrosPagos& W)
    {
        TAComprobantesImpagos imp;
        imp[1] = Impago(facP, 96800);
        Abrir(W, TOperCobranza::TOCPago, TOrigenImputacion::TOIMenu, imp, kProveedor, 96800);
        ASSERT_TRUE(W.AgregarEfectivo('P', 1, 36800));
        Exec(QStringLiteral("INSERT INTO CobroConfTarjetas (Clase, FechaDeposito, Id_Tarjeta, CodigoTarjeta, NroCupon, "
                            "ImporteTotal) VALUES (1, '2026-12-10', %1, '960', '118230', 60000)")
                 .arg(kTarjetas));
        W.CalcularTotales();
        ASSERT_DOUBLE_EQ(W.TotalTotal, 96800);
        ASSERT_TRUE(W.TerminarHabilitado);
    }

    void Componer(Operacion op, TConformacionCobrosPagos& W)
    {
        if (op == Operacion::Cobro)
            ComponerCobro(W);
        else
            ComponerPago(W);
    }

    TRComprobante facA, facB, facP;
};

// The tables a save writes rows of its own into, each with its key and what
// must come back after the save is undone.
struct TablaConEstado {
    const char* tabla;
    const char* clave;
    const char* columnas;
};
inline const TablaConEstado kTablasConEstado[] = {
    {"Comprobantes", "Id_Comprobante", "TipoComprobante, Total, Saldo, Estado"},
    {"CCEmpre", "Id_CCEmpre", "Id_Empresa, Importe, Estado"},
    {"ComprobantesAfectadosSaldos", "Id_CompAfectadoSaldo", "Estado"},
    {"ComprobantesFormaPagoDetalle", "Id_CompFormaPagoDetalle", "Estado"},
    {"ComprobantesFacturasOtrosTributos", "Id_OtroTributo", "Estado"},
    {"Caja", "Id_Caja", "Estado"},
    {"Cheques", "Id_Cheque", "Estado, EnCartera, IFNULL(Id_Comprobante_Egreso, '-')"},
};

// Tables where an undone save may leave rows of its own: those above (their
// new rows marked), the balances, the index rows written with each voucher
// (a copy taken when the voucher is inserted, which no later change of the
// voucher rewrites), the user log and the cheque's images.
inline const QStringList kPuedenCrecer{QStringLiteral("Comprobantes"),
                                       QStringLiteral("CCEmpre"),
                                       QStringLiteral("ComprobantesAfectadosSaldos"),
                                       QStringLiteral("ComprobantesFormaPagoDetalle"),
                                       QStringLiteral("Caja"),
                                       QStringLiteral("Cheques"),
                                       QStringLiteral("CCEmpreInxSaldos"),
                                       QStringLiteral("ComprobantesINX"),
                                       QStringLiteral("UsuariosLog"),
                                       QStringLiteral("Cheques_Imagenes")};

inline QStringList Renglones(const QString& sql)
{
    QStringList l;
    QSqlQuery q = Conexion().query(sql);
    while (q.next()) {
        QStringList c;
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

// What the database holds that a save may change: every table's number of
// rows, the highest key of each table above, its rows in force (neither
// deleted nor in the annulment state asked for) and the balances.
struct Foto {
    QMap<QString, int> filas;
    QMap<QString, qint64> maximos;
    QMap<QString, QStringList> vigentes;
};

inline Foto Fotografiar(int estado)
{
    Foto f;
    for (const QString& t :
         Renglones(QStringLiteral("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                                  "DATABASE() AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1")))
        f.filas[t.toLower()] = Valor<int>(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(t));
    for (const TablaConEstado& t : kTablasConEstado) {
        const QString tabla = QLatin1String(t.tabla);
        f.maximos[tabla] =
            Valor<qint64>(QStringLiteral("SELECT IFNULL(MAX(%1), 0) FROM %2").arg(QLatin1String(t.clave), tabla));
        f.vigentes[tabla] = Renglones(QStringLiteral("SELECT %1, %2 FROM %3 WHERE Estado NOT IN (22, %4) ORDER BY 1")
                                          .arg(QLatin1String(t.clave), QLatin1String(t.columnas), tabla)
                                          .arg(estado));
    }
    f.vigentes[QStringLiteral("CCEmpreInxSaldos")] = Renglones(QStringLiteral(
        "SELECT Id_Emp, Id_Entidad, Divisa, Saldo FROM CCEmpreInxSaldos WHERE Saldo <> 0 ORDER BY 1, 2, 3"));
    return f;
}

// Nothing of the undone save is in force: the rows in force and the
// balances are those there were before (the invoices owing what they owed),
// every row it added to a table above carries the state, and it left rows
// only where it may.
inline void NadaEnVigor(const Foto& antes, int estado)
{
    const Foto despues = Fotografiar(estado);
    for (auto it = antes.vigentes.begin(); it != antes.vigentes.end(); ++it) {
        const QStringList ahora = despues.vigentes.value(it.key());
        QStringList nuevas, perdidas;
        for (const QString& r : ahora)
            if (!it.value().contains(r))
                nuevas << r;
        for (const QString& r : it.value())
            if (!ahora.contains(r))
                perdidas << r;
        EXPECT_TRUE(nuevas.isEmpty() && perdidas.isEmpty())
            << it.key().toStdString() << ": in force now " << nuevas.join(QStringLiteral(", ")).toStdString()
            << "; in force before " << perdidas.join(QStringLiteral(", ")).toStdString();
    }
    for (const TablaConEstado& t : kTablasConEstado) {
        const QString tabla = QLatin1String(t.tabla);
        EXPECT_EQ(Renglones(QStringLiteral("SELECT %1, Estado FROM %2 WHERE %1 > %3 AND Estado <> %4")
                                .arg(QLatin1String(t.clave), tabla)
                                .arg(antes.maximos.value(tabla))
                                .arg(estado)),
                  QStringList())
            << tabla.toStdString();
    }
    for (auto it = despues.filas.begin(); it != despues.filas.end(); ++it)
        if (it.value() != antes.filas.value(it.key())) {
            bool permitida = false;
            for (const QString& t : kPuedenCrecer)
                permitida = permitida || t.compare(it.key(), Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(permitida) << "rows left in " << it.key().toStdString();
        }
    // The scanned sides that were stored stay, each row naming a file the
    // server reads back, under a cheque that carries the state.
    const QStringList imagenes =
        Renglones(QStringLiteral("SELECT I.Id_Cheque, I.Frente, I.FileNameServer, C.Estado FROM "
                                 "Cheques_Imagenes I LEFT JOIN Cheques C ON C.Id_Cheque = I.Id_Cheque"));
    for (const QString& renglon : imagenes) {
        const QStringList i = renglon.split(QLatin1Char('|'));
        EXPECT_EQ(i[3], QString::number(estado)) << renglon.toStdString();
        QByteArray bytes;
        EXPECT_TRUE(GetChequeImagen(i[0].toLongLong(), i[2], bytes)) << i[2].toStdString();
        EXPECT_EQ(bytes, i[1] == QLatin1String("1") ? kFrente : kDorso);
    }
}

} // namespace trv::test
