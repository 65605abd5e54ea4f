// The journal entry of collections and payment orders saved from the menu,
// one per means of payment: each operation is composed and saved by the
// save sequence on the real server, journalised by the automatic entries
// (the editor scripted to save) and its stored entry read back, line by
// line and balanced to the cent.
#include "PruebaCobrosPagos.h"

#include "accounting/Asientos.h"
#include "accounting/AsientosAutomaticos.h"
#include "accounting/Contab.h"
#include "core/data/DataModule.h"
#include "core/text/ImporteExacto.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// A line as expected: account, debit, credit.
struct Linea {
    qint32 cta;
    double debe;
    double haber;
    bool operator==(const Linea&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Linea& l)
{
    return os << "(" << l.cta << ", " << l.debe << ", " << l.haber << ")";
}

class AsientosMedios : public PruebaCobrosPagos {
protected:
    AsientosMedios() : PruebaCobrosPagos(QStringLiteral("asimed")) {}
    void SetUp() override
    {
        PruebaCobrosPagos::SetUp();
        // Accounting in use with automatic entries; the card issuer, the
        // customer, the income-tax and gross-income withholdings and the
        // withholdings suffered with their accounts; the certificates'
        // numerator.
        Exec(QStringLiteral("INSERT INTO UsuariosAListsEspeciales (Id_Usuario, Id_AListEsp) VALUES (1, 3605)"));
        Exec(QStringLiteral("UPDATE ContabDatos SET GeneraAsientosAuto = 1 WHERE Id_Entidad = 1"));
        Exec(QStringLiteral(
            "INSERT INTO ContabCuentas (Id_CuentaContab, Id_Entidad, Codigo, Descripcion, Imputable, SaldoHabitual, "
            "Id_CCPadre1, Id_CCPadre2, Id_CCPadre3) VALUES "
            "(31, 1, '21102000', 'TARJETAS DE CREDITO A PAGAR', 1, 'H', 13, 14, 15), "
            "(32, 1, '21203000', 'RETENCIONES IIBB A DEPOSITAR', 1, 'H', 13, 14, 17)"));
        Exec(QStringLiteral(
            "INSERT INTO ContabImputacion (Id_Entidad, Id_GrupoImputacionContab, Id_TipoImputContab, Id_Objeto, "
            "Id_Provincia, Codigo, Descripcion, Id_CuentaContab1, Id_CuentaContab2) VALUES "
            "(1, 3, 31, 600, 0, '960', 'TARJETAS DEL INTERIOR S.A.', 31, NULL), "
            "(1, 2, 20, 2, 0, '2', 'CORRALON EL PROGRESO S.A.', 8, NULL), "
            "(1, 1, 3, 4, 0, 'RETGAN', 'RETENCION GANANCIAS', 19, 11), "
            "(1, 1, 3, 2, 4, 'RETIIBBCBA', 'RETENCION IIBB CORDOBA', 32, 11), "
            "(1, 1, 3, 3, 0, 'RETIVA', 'RETENCION IVA', 19, 11)"));
        Exec(QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, Activo, "
                            "Grupo, ProximoNro, Copias) VALUES "
                            "(3, 100, 'Certif. Retencion Ganancias', 'CRG', 1, 'Tesoreria', 41, 1)"));
        DtModContab->DatosAbiertos = false;
        contabilidad.UsaAsientosAutomaticos = [] { return UsaAsientosAutomaticos(); };
        contabilidad.AsientaComprobante = [this](const TRComprobante& C) {
            TPreguntasPantalla p;
            p.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
            AsientaComprobante(C, &p);
        };
        editor.EditorAsiento = [](const TAsientoConDetalle& A, const QString& ids, qint32& id) -> quint8 {
            TEditorAsiento e;
            if (!e.AbrirXParam(A, ids))
                return 0;
            TPreguntasPantalla p;
            if (!e.Terminar(p))
                return 2;
            id = e.IdUltAsientoGenerado;
            return 1;
        };
    }
    void TearDown() override { PruebaCobrosPagos::TearDown(); }

    // The lines of the entry that records the voucher, as stored.
    std::vector<Linea> LineasDelAsiento(qint32 idComp)
    {
        std::vector<Linea> v;
        for (const QString& f :
             Filas(QStringLiteral("SELECT D.Id_CuentaContab, D.ValorDebe, D.ValorHaber FROM ContabAsientosDetalle D "
                                  "JOIN ContabRAsientosComprobantes R ON R.Id_Asiento = D.Id_Asiento AND R.Estado = 20 "
                                  "WHERE R.Id_Comp = %1 AND D.Estado = 20 ORDER BY D.Id_AsientoDet")
                       .arg(idComp))) {
            const QStringList c = f.split(QLatin1Char('|'));
            v.push_back({c[0].toInt(), c[1].toDouble(), c[2].toDouble()});
        }
        return v;
    }

    QStringList avisos;
    DobleEditorAsientos editor;
};

void Cheques(const QString& valores)
{
    Conexion().exec(
        QStringLiteral("INSERT INTO CobroConfCheques (Id_Cheque, FechaDeposito, Id_EntidadBancaria, "
                       "Id_Banco, CodigoBanco, Id_Chequera, NroCheque, CodDivisa, CotDivisa, Importe, Clase, "
                       "EsPropio) VALUES ") +
        valores);
}

void Tarjeta(int clase, const QString& cupon, double importe)
{
    Conexion().exec(QStringLiteral("INSERT INTO CobroConfTarjetas (Clase, FechaDeposito, Id_Tarjeta, CodigoTarjeta, "
                                   "NroCupon, ImporteTotal) VALUES (%1, '2026-12-12', 600, '960', '%2', %3)")
                        .arg(clase)
                        .arg(cupon)
                        .arg(importe, 0, 'f', 2));
}

} // namespace

TEST_F(AsientosMedios, EachMeansOfPaymentGetsItsAccountAndTheEntryBalances)
{
    SetSucursal(false, false, false);
    struct Caso {
        const char* nombre;
        TOperCobranza oper;
        double total;
        std::function<void(TConformacionCobrosPagos&)> medios;
        std::vector<Linea> lineas;
    } casos[] = {
        {"payment order by bank transfer",
         TOperCobranza::TOCPago,
         50000,
         [](TConformacionCobrosPagos& W) {
             ASSERT_TRUE(W.AgregarTransferencia(kBanco, QStringLiteral("930"), EncodeDate(2026, 12, 9),
                                                QStringLiteral("TR 7001"), 'P', 1, 50000));
         },
         {{5, 0, 50000}, {16, 50000, 0}}},
        {"payment order by credit card",
         TOperCobranza::TOCPago,
         30000,
         [](TConformacionCobrosPagos&) { Tarjeta(0, QStringLiteral("0021"), 30000); },
         {{31, 0, 30000}, {16, 30000, 0}}},
        {"payment order by an own cheque",
         TOperCobranza::TOCPago,
         40000,
         [](TConformacionCobrosPagos&) {
             Conexion().exec(QStringLiteral(
                 "INSERT INTO Chequeras (Id_Chequera, Id_Entidad, Id_Sucursal, Id_PtoVta, NroChequera, "
                 "FechaCreacion, FechaVencimiento, Id_BancoPropio, CodigoBanco, Divisa, CantidadChq, NroChqDesde, "
                 "NroChqHasta, Estado, EsECheque, Id_Usuario) VALUES (7, 1, 1, 2, '0461', '2026-12-01', "
                 "'2027-12-01', 22, '930', 'P', 5, 30490001, 30490005, 33, 0, 1)"));
             Cheques(QStringLiteral("(NULL, '2026-12-28', NULL, 22, '930', 7, '30490001', 'P', 1, 40000, 1, TRUE)"));
         },
         {{5, 0, 40000}, {16, 40000, 0}}},
        {"payment order with income-tax and gross-income withholdings",
         TOperCobranza::TOCPago,
         103270,
         [](TConformacionCobrosPagos& W) {
             ASSERT_TRUE(W.AgregarEfectivo('P', 1, 100000));
             Conexion().exec(QStringLiteral(
                 "INSERT INTO CobroConfRetGan (Id_PtoVta, NroPtoVta, NroComprobante, EsInscripto, CodigoRegimen, "
                 "Porc, BaseImp, CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES "
                 "(3, '0003', '41', 1, '78', 2, 300000, 'P', 1, 1520, 1520)"));
             Conexion().exec(QStringLiteral(
                 "INSERT INTO CobroConfRetIB (Id_PtoVta, NroComprobante, Id_Provincia, Porc, BaseImp, CodDivisa, "
                 "CotDivisa, ImporteDiv, Importe) VALUES (3, '17', 4, 1.75, 100000, 'P', 1, 1750, 1750)"));
         },
         {{19, 0, 1520}, {32, 0, 1750}, {4, 0, 100000}, {16, 103270, 0}}},
        {"collection with a received cheque, a card coupon and a VAT withholding suffered",
         TOperCobranza::TOCCobro,
         60000,
         [this](TConformacionCobrosPagos& W) {
             ASSERT_TRUE(W.AgregarCheque(ChequeDelCliente(40000)));
             Tarjeta(0, QStringLiteral("0022"), 15000);
             Conexion().exec(QStringLiteral(
                 "INSERT INTO CobroConfRetIva (Fecha, Id_PtoVta, NroPtoVta, NroComprobante, CodigoRegimen, "
                 "CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES "
                 "('2026-12-02', 3, '0012', '00004567', '831', 'P', 1, 5000, 5000)"));
         },
         {{11, 5000, 0}, {6, 15000, 0}, {6, 40000, 0}, {8, 0, 60000}}},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const bool pago = c.oper == TOperCobranza::TOCPago;
        const TRComprobante f =
            Factura(pago ? 26 : 12, pago ? kProveedor : kCliente,
                    QStringLiteral("%1").arg(12400 + ++n, 8, 10, QLatin1Char('0')), c.total, EncodeDate(2026, 11, 12));
        TAComprobantesImpagos imp;
        imp[1] = Impago(f, c.total);
        TConformacionCobrosPagos W;
        Abrir(W, c.oper, TOrigenImputacion::TOIMenu, imp, pago ? kProveedor : kCliente, c.total);
        c.medios(W);
        W.CalcularTotales();
        avisos.clear();
        ASSERT_TRUE(Cobrar(W)) << mensajes.join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(avisos, QStringList());
        const std::vector<Linea> lineas = LineasDelAsiento(idCobro);
        EXPECT_EQ(lineas, c.lineas);
        SumaExacta debe, haber;
        for (const Linea& l : lineas) {
            debe.Sumar(l.debe);
            haber.Sumar(l.haber);
        }
        EXPECT_EQ(debe.Total(), haber.Total());
    }
}
