// The certificates that collections and payments save are what the agency
// exports read: a month in which a payment order carried income-tax, VAT and
// gross-income withholdings and a collection brought a VAT withholding in
// dollars and a gross-income one, exported by the SICORE, SICORE
// withholdings-in-payments and SIFERE screens' logic. The files are compared
// with lines written by hand from each layout.
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/text/Fechas.h"
#include "entities/Empresas.h"
#include "entities/TEmpresas.h"
#include "support/GoldenExportaciones.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "taxexports/SiapGanRetEnPagos.h"
#include "taxexports/Sicore.h"
#include "taxexports/Sifere.h"
#include "treasury/CobrosPagos.h"
#include "treasury/CobrosPagosRetenciones.h"
#include "support/ProveedoresPrueba.h"
#include "treasury/ConformacionCobrosPagos.h"
#include "treasury/TablasTemporalesConformacion.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAplicaciones.h"
#include "vouchers/ComprobantesEscritura.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Looks the company up through the demo's own query fields. A failed lookup is reported without
// stopping the test, so the caller goes on with whatever the record then holds.
TREmpresa Empresa(qint32 id)
{
    TREmpresa e;
    EXPECT_TRUE(GetREmpresa(EmpOrdXId, id, e));
    return e;
}

// A voucher of the demo company at point of sale 3, written by the voucher
// store.
TRComprobante Comprobante(quint8 tipo, const QString& nro, TDateTime fecha, qint32 idEmpresa, double total,
                          const QString& concepto)
{
    // The voucher keeps its own copy of the company's code, name and CUIT, so they are read from
    // the stored company instead of being typed here and possibly disagreeing with it.
    const TREmpresa e = Empresa(idEmpresa);
    TRComprobante c;
    c.IdEntidad = 1;
    c.IdSucursal = 1;
    c.IdPtoVta = 3;
    c.TipoComprobante = tipo;
    c.NroPtoVta = "0003";
    c.NroComprobante = nro;
    c.Fecha = fecha;
    c.FechaLibroIVA = fecha;
    c.Hora = EncodeTime(11, 0, 0);
    c.IdEmpresa = e.IdEmpresa;
    c.CodigoEmpresa = e.Codigo.str();
    c.NombreEmpresa = e.Nombre.str();
    c.NroCUIT = e.CUIT.str();
    c.TipoDoc = 80;
    c.SubTotal = total;
    c.Total = total;
    c.Divisa = 'P';
    c.CotizacionDivisa = 1;
    c.Concepto = concepto;
    c.Estado = 20;
    c.IdUsuario = 1;
    // The copy is returned after the insert because SetUp reads IdComprobante from it to link the
    // collection to its invoice, and nothing in this function sets that key.
    EXPECT_TRUE(InsertRegComprobante(c));
    return c;
}

// Changes the default locale for one scope. The previous locale is captured in the initializer
// list, before the body replaces it, and comes back even when a failed assertion leaves the test
// early.
class ConLocale {
public:
    explicit ConLocale(const QLocale& l) : m_antes(QLocale()) { QLocale::setDefault(l); }
    ~ConLocale() { QLocale::setDefault(m_antes); }

private:
    QLocale m_antes;
};

// Stands in for the user at the save dialog: it always answers with this path and says yes to
// every question. The path is captured by value, since the callbacks are used after this function
// has returned.
TPreguntasPantalla GuardarEn(const QString& ruta)
{
    TPreguntasPantalla p;
    p.ArchivoAGuardar = [ruta](const FileDialogRequest&) -> std::optional<QString> { return ruta; };
    p.Confirmar = [](const QString&) { return true; };
    return p;
}

} // namespace

// Each test starts from a newly made company holding one payment order and one collection of
// January 2027. The certificates reach the export tables through the treasury's own saving code,
// so a change there shows up in the exported lines.
class CertificadosCobrosPagosExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("certexport"), true);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        ASSERT_TRUE(dir.isValid());
        // The payment order's income-tax row below carries number 41, the same as the next number
        // of this numerator at point of sale 3.
        Conexion().exec(QStringLiteral("INSERT INTO NumeradoresComprobantes (Id_PtoVta, Tipo, Nombre, NombreAbreviado, "
                                       "Activo, Grupo, ProximoNro, Copias) VALUES "
                                       "(3, 100, 'Certif. Retencion Ganancias', 'CRG', 1, 'Tesoreria', 41, 1)"));
        // The certificates are not printed here.
        impresion.DeterminarTipoForm = [](const TRComprobante&, quint8) { return false; };

        // January 2027. The payment order of the supplier's invoice of
        // 300,000 plus VAT: income tax 2 % on what exceeds 224,000, half
        // the VAT, and Buenos Aires gross income at 1.75 %.
        const TRComprobante pago = Comprobante(5, QStringLiteral("00000123"), EncodeDate(2027, 1, 12), 12, 363000,
                                               QStringLiteral("Pago FAC A 0007-00012345"));
        // The amounts follow from the net of 300,000: (300,000 - 224,000) x 2 % = 1,520; VAT of
        // 63,000 halved is 31,500; 300,000 x 1.75 % = 5,250. The income-tax row stores the whole
        // 300,000 as its base, not the excess.
        Guardar(
            pago, TOperCobranza::TOCPago, 12,
            {
                QStringLiteral(
                    "INSERT INTO CobroConfRetGan (Id_PtoVta, NroPtoVta, NroComprobante, EsInscripto, CodigoRegimen, "
                    "Porc, BaseImp, CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES "
                    "(3, '0003', '41', 1, '78', 2, 300000, 'P', 1, 1520, 1520)"),
                QStringLiteral(
                    "INSERT INTO CobroConfRetIva (Fecha, Id_PtoVta, NroPtoVta, NroComprobante, CodigoRegimen, "
                    "CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES "
                    "('2027-01-12', 3, '0003', '42', '831', 'P', 1, 31500, 31500)"),
                QStringLiteral(
                    "INSERT INTO CobroConfRetIB (Id_PtoVta, NroComprobante, Id_Provincia, Porc, BaseImp, CodDivisa, "
                    "CotDivisa, ImporteDiv, Importe) VALUES (3, '15', 2, 1.75, 300000, 'P', 1, 5250, 5250)"),
            });

        // The collection of the customer's invoice of 6,150: 1,500 in cash,
        // a VAT withholding the customer certified in dollars (0.15 at
        // 1,000, 150 pesos) and Córdoba gross income of 4,500.
        const TRComprobante factura =
            Comprobante(12, QStringLiteral("00000245"), EncodeDate(2027, 1, 5), 1, 6150, QStringLiteral("Venta"));
        const TRComprobante cobro = Comprobante(42, QStringLiteral("00000456"), EncodeDate(2027, 1, 20), 1, 6150,
                                                QStringLiteral("Cobranza FA 0003-00000245"));
        // The collection settles the invoice in full: 1,500 in cash + 150 of VAT + 4,500 of gross
        // income = 6,150.
        ASSERT_TRUE(InsertRegRelacionCompsSaldos(cobro.IdComprobante, 0, factura.IdComprobante, 6150, 6150, 0, 1));
        // The VAT certificate bears the customer's own numbering and is dated one day before the
        // collection, still inside the exported month. The gross-income one is 3 % of 150,000 =
        // 4,500.
        Guardar(
            cobro, TOperCobranza::TOCCobro, 1,
            {
                QStringLiteral(
                    "INSERT INTO CobroConfRetIva (Fecha, Id_PtoVta, NroPtoVta, NroComprobante, CodigoRegimen, "
                    "CodDivisa, CotDivisa, ImporteDiv, Importe) VALUES "
                    "('2027-01-19', 3, '0012', '00004567', '831', 'D', 1000, 0.15, 150)"),
                QStringLiteral(
                    "INSERT INTO CobroConfRetIB (Id_PtoVta, NroComprobante, Id_Provincia, Porc, BaseImp, CodDivisa, "
                    "CotDivisa, ImporteDiv, Importe) VALUES (3, '3302', 4, 3, 150000, 'P', 1, 4500, 4500)"),
            });
        // Saving both vouchers must not have told the user anything; a message here would mean
        // that the tests start from incomplete certificates.
        EXPECT_TRUE(seam.messages().isEmpty()) << seam.lastMessage().toStdString();
    }
    void TearDown() override { LiberarDataModule(); }

    // Plays the part of the withholdings window: the rows typed by the user go into the temporary
    // tables, and the save then turns them into certificates of voucher C. The tables have to
    // exist before the rows are inserted. A failing assertion leaves this helper but not SetUp,
    // which carries on.
    void Guardar(const TRComprobante& C, TOperCobranza oper, qint32 idEmpresa, const QStringList& filas)
    {
        CrearTablasTemporalesConformacion();
        for (const QString& f : filas)
            Conexion().exec(f);
        // The working record gets just the operation and the company; the withheld amounts travel
        // in the temporary tables filled above.
        TConformacionCobrosPagos W;
        W.TOper = oper;
        W.E = Empresa(idEmpresa);
        ASSERT_TRUE(GuardarConfRetenciones(C, W));
    }

    // Files go to a temporary directory that belongs to the fixture object, so tests cannot see
    // each other's output and the directory goes away with the fixture.
    QString Ruta(const QString& n) const { return QDir(dir.path()).filePath(n); }

    QString schema;
    QTemporaryDir dir;
    ScriptedSeam seam;
    DobleImpresion impresion;
};

TEST_F(CertificadosCobrosPagosExport, SicoreFilesOfTheMonthCarryTheNewCertificates)
{
    // Argentine Spanish writes a decimal comma, so any number text that follows the default locale
    // is made the way the expected files have it, whatever the machine's settings.
    ConLocale locale(QLocale(QLocale::Spanish, QLocale::Argentina));
    // Practised withholdings come from the payment order and suffered ones from the collection.
    // Income tax has no suffered case because the collection brought no such certificate.
    struct Caso {
        TRegimenSicore regimen;
        TMetodoSicore metodo;
        const char* golden;
    } casos[] = {
        {TRegimenSicore::Ganancias, TMetodoSicore::Practicadas,
         "certificados-sicore-ganancias-practicadas-2027-01.txt"},
        {TRegimenSicore::IVA, TMetodoSicore::Practicadas, "certificados-sicore-iva-practicadas-2027-01.txt"},
        {TRegimenSicore::IVA, TMetodoSicore::Sufridas, "certificados-sicore-iva-sufridas-2027-01.txt"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.golden);
        TOpcionesSicore o;
        o.Regimen = k.regimen;
        o.Operacion = TOperacionSicore::Retenciones;
        o.Metodo = k.metodo;
        // The month index counts from zero, so 0 is January.
        o.IndiceMes = 0;
        o.TextoAnio = QStringLiteral("2027");
        TSicore sicore;
        EXPECT_TRUE(sicore.Consultar(o).TextosMensajes().isEmpty());
        const QString ruta = Ruta(QString::fromUtf8(k.golden));
        const TResultadoSicore r = sicore.GenerarArchivo(o, GuardarEn(ruta));
        // The month has a single certificate for each of these combinations. A second line would
        // mean that a certificate of the other tax or the other side got in.
        EXPECT_EQ(r.Lineas, 1);
        EXPECT_TRUE(r.Omitidas.isEmpty());
        EXPECT_EQ(LeerArchivo(ruta), Golden(QString::fromUtf8(k.golden)));
    }
}

TEST_F(CertificadosCobrosPagosExport, SicoreWithholdingsInPaymentsCarryBothCertificatesOfThePayment)
{
    ConLocale locale(QLocale(QLocale::Spanish, QLocale::Argentina));
    TSiapGanRetEnPagos siap;
    siap.Abrir({1, EncodeDate(2027, 1, 1), EncodeDate(2027, 1, 31), QStringLiteral("01/2027")});
    // 33,020 in all: the gross-income withholding of 5,250 on the same payment must stay out of
    // this total.
    EXPECT_DOUBLE_EQ(siap.Total, 1520 + 31500);
    const QString ruta = Ruta(QStringLiteral("012027.TXT"));
    const TResultadoPantalla r = siap.GenerarArchivo(GuardarEn(ruta));
    // The result lists the path the dialog answered with, here the month's file in the temporary
    // directory.
    EXPECT_EQ(r.Archivos, QStringList{ruta});
    EXPECT_EQ(LeerArchivo(ruta), Golden(QStringLiteral("certificados-siap-ganretpagos-2027-01.txt")));
}

TEST_F(CertificadosCobrosPagosExport, SifereWithholdingsCarryTheCollectionsGrossIncomeCertificate)
{
    ConLocale locale(QLocale(QLocale::Spanish, QLocale::Argentina));
    TOpcionesSifere o;
    o.Operacion = TOperacionSifere::Retenciones;
    o.IndiceMes = 0;
    o.TextoAnio = QStringLiteral("2027");
    TSifere sifere;
    EXPECT_TRUE(sifere.Consultar(o).TextosMensajes().isEmpty());
    // Just the 4,500 suffered in the collection counts; the 5,250 that the company withheld in its
    // payment order is not part of it.
    EXPECT_DOUBLE_EQ(sifere.Total, 4500);
    const QString ruta = Ruta(QStringLiteral("sifere.txt"));
    sifere.GenerarArchivo(o, GuardarEn(ruta));
    EXPECT_EQ(LeerArchivo(ruta), Golden(QStringLiteral("certificados-sifere-retenciones-2027-01.txt")));
}
