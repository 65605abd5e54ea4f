// Electronic invoices generated from the editor's work rows by several
// workstations at once, at one point of sale, against the stand-in agency:
// the pipeline takes its number, authorises, and stores the agency's
// number and code; none is refused and no table is left locked.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/Log.h"
#include "core/settings/IniSistema.h"
#include "einvoicing/Twsaa.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxGeneracion.h"
#include "invoicing/FactAuxTrabajo.h"
#include "invoicing/PuntoDeVentaWeb.h"
#include "support/AgenciaSimulada.h"
#include "support/LeerArchivo.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TempProgramFolder.h"
#include "support/TestDb.h"
#include "VentaCobroMixto.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSet>

#include <cmath>

using namespace trv;
using namespace trv::test;

namespace {

// Two tests act as caller and workstation. The fixture's test builds a fresh schema, makes the
// agency slow and launches GeneraUna through CorrerPuestos, passing on the schema and a prefix.
// GeneraUna writes a finished invoice straight into the Tmp_ tables, runs GenerarComprobante on it
// and checks its own outcome. The caller then compares the stored vouchers with what the agency
// recorded, so both sides meet in the schema and in the agency's record.
const QString kCuit = QStringLiteral("20123456786");

} // namespace

// One workstation: an invoice A of Distribuidora Sierras Chicas at the web
// point of sale 5, n cans of exterior latex at 34,500.50 and one concrete
// mixer, to the current account, generated and authorised.
TEST(GeneracionFEPuesto, GeneraUna)
{
    // Without a schema from the caller this is an ordinary run of the whole suite, so it skips
    // before touching settings or database.
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by GeneracionFEPuestos.ThreeWorkstationsGetConsecutiveAuthorisedNumbers";
    ScriptedSeam seam;
    seam.runPrograms(true);
    InicIni();
    InicLog();
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    // The prefix doubles as the quantity of latex cans, which makes each workstation's total
    // recognisable. Text that is not a number gives 0 and stops the test at the next line.
    const int n = PrefijoDelPuesto().toInt();
    ASSERT_GT(n, 0);

    TEditorFacturador ed(TFFactArticulos);
    ed.EsWS = true;
    ASSERT_TRUE(GetREmpresa(EmpOrdXId, QVariant(9901), ed.Emp));
    ed.InsertNuevoTMP();
    const QString id = QString::number(ed.IdCompTmp());
    // n x 34,500.50 at 21 % and 489,990.00 at 10.5 %.
    const double latex = 34500.50 * n;
    // Rounds the tax to cents, halves away from zero: for n = 1, 34500.50 * 21 = 724510.5, which
    // rounds to 724511 and gives 7245.11.
    const double ivaLatex = std::round(latex * 21) / 100;
    const double mixer = 489990;
    const double ivaMixer = 51448.95;
    QStringList cab{QStringLiteral("Tipo = 12"),
                    QStringLiteral("Id_PtoVta = 5"),
                    QStringLiteral("NroPtoVta = '0005'"),
                    QStringLiteral("EsFE = 1"),
                    QStringLiteral("Id_Empresa = 9901"),
                    QStringLiteral("CodEmpresa = '4100'"),
                    QStringLiteral("EmpresaNombre = 'DISTRIBUIDORA SIERRAS CHICAS S.R.L.'"),
                    QStringLiteral("CUIT = '30-70912345-5'"),
                    QStringLiteral("CodCondIVA = 2"),
                    QStringLiteral("TipoDocEmpresa = 80"),
                    QStringLiteral("DivisaComprobante = 'P'"),
                    QStringLiteral("CotizacionDivisaComprobante = 1"),
                    QStringLiteral("TipoCondPagoSeleccionado = 2")};
    // All nine VAT slots are zeroed first. Slots 4 and 5 are assigned again further along the same
    // SET list, where the later value wins, so these zeros must stay ahead of them.
    for (int k = 1; k <= 9; ++k)
        cab << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
    // The slot numbers match the Id_TasaIva of the detail lines below: 4 for 10.5 % and 5 for 21
    // %. For n = 1 the total is 524490.50 net plus 58694.06 VAT, 583184.56.
    cab << QStringLiteral("PorcIVA4 = 10.5, BaseImpIVA4 = %1, ImporteIVA4 = %2")
               .arg(mixer, 0, 'f', 2)
               .arg(ivaMixer, 0, 'f', 2)
        << QStringLiteral("PorcIVA5 = 21, BaseImpIVA5 = %1, ImporteIVA5 = %2")
               .arg(latex, 0, 'f', 2)
               .arg(ivaLatex, 0, 'f', 2)
        << QStringLiteral("NetoGravadoFinal = %1, TotalSinIVAIncluidoFinal = %1").arg(latex + mixer, 0, 'f', 2)
        << QStringLiteral("ImporteIVAFinal = %1, ImporteIVA = %1").arg(ivaLatex + ivaMixer, 0, 'f', 2)
        << QStringLiteral("TotalFinal = %1, TotalPantalla = %1").arg(latex + mixer + ivaLatex + ivaMixer, 0, 'f', 2);
    Conexion().exec(
        QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2").arg(cab.join(QStringLiteral(", ")), id));
    Conexion().exec(
        QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                       "Descripcion, Cantidad, Piezas, CantTotal, TotalSinImpuestoIncluido, TotalSDescFRM, "
                       "TotalCDescFRM, TotalxCantCDescFRM, ImportePantalla, Id_TasaIva, PorcAlicuotaIVA, "
                       "ImporteNetoGravadoBase, ImporteIVABase, DivisaArticulo, AfectaStock, Estado) VALUES "
                       "(%1, 1, 9951, 'LAT-EXT20', 'Latex exterior blanco 20 L', %2, 1, %2, 34500.50, 34500.50, "
                       "34500.50, %3, %3, 5, 21, %3, %4, 'P', 1, 20), "
                       "(%1, 2, 9952, 'HORM-130', 'Hormigonera 130 L motor 1/2 HP', 1, 1, 1, 489990, 489990, "
                       "489990, 489990, 489990, 4, 10.5, 489990, 51448.95, 'P', 1, 20)")
            .arg(id)
            .arg(n)
            .arg(latex, 0, 'f', 2)
            .arg(ivaLatex, 0, 'f', 2));

    QStringList dichos, preguntas;
    TPreguntasGeneracion p;
    // Answers yes to whatever is asked and keeps the text, so that the exact list of questions can
    // be checked after the generation.
    p.Pantalla.Confirmar = [&](const QString& q) {
        preguntas << q;
        return true;
    };
    p.Pantalla.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    // The callbacks are copied here, so Confirmar and Avisar have to be set before this line. Both
    // capture by reference, so the copies still write to the same two lists.
    p.PreGuardado.Pantalla = p.Pago.Pantalla = p.Pantalla;
    // Accepts the payment condition and leaves both reference arguments as they came.
    p.PreGuardado.CondicionPago = [](const TSetOfByte&, quint16&, quint16&) { return true; };
    // Assigns only the base part of Impresion; whatever it adds to TPreguntasPantalla keeps its
    // defaults.
    static_cast<TPreguntasPantalla&>(p.Impresion) = p.Pantalla;
    EXPECT_TRUE(GenerarComprobante(ed, p)) << qPrintable(dichos.join(QLatin1Char('\n')));
    EXPECT_FALSE(ed.CanceloAutorizFE) << qPrintable(dichos.join(QLatin1Char('\n')));
    // Exactly one question is expected, the one about authorising; an extra prompt from another
    // stage fails here.
    EXPECT_EQ(preguntas, QStringList{kPreguntaAutorizarFE});
    TComprobanteTmp f;
    // Must come before the module is released; the caller later expects Tmp_Comprobante to be
    // empty.
    EliminaTMPS(ed, f);
    LiberarDataModule();
    LiberarIni();
}

namespace {

// m_entorno is built from m_agencia, so it has to be declared after it; members are destroyed in
// reverse order, which keeps the agency alive for as long as m_entorno.
class GeneracionFEPuestos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_agencia.enMarcha());
        m_seam.runPrograms(true);
        InicIni();
        InicLog();
        schema = FreshCompany(QStringLiteral("genfepuestos"), true,
                              {QStringLiteral("tests/invoicing/seeds/punta-a-punta.sql")});
        ConnectModule(schema, 1, 1);
        PrepararPuntoDeVentaWeb(m_agencia, kCuit);
    }
    void TearDown() override
    {
        LiberarDataModule();
        LiberarIni();
    }

    TempProgramFolder m_programa;
    AgenciaSimulada m_agencia;
    EntornoAgencia m_entorno{m_agencia};
    ScriptedSeam m_seam;
    QString schema;
};

} // namespace

// Three workstations generate an invoice each at the same point of sale,
// the agency slow to answer so that they ask for the last number together:
// each waits for the one before it, and the three get the agency's next
// three numbers with their codes, none refused, no table left locked.
TEST_F(GeneracionFEPuestos, ThreeWorkstationsGetConsecutiveAuthorisedNumbers)
{
    m_agencia.facturaModo(
        QJsonObject{{QStringLiteral("modo"), QStringLiteral("demora")}, {QStringLiteral("segundos"), 2}});
    // The wrapper is needed because a fatal failure inside a helper only returns from that helper.
    // The prefix has to come out as a different positive number in each workstation, or the totals
    // would coincide.
    ASSERT_NO_FATAL_FAILURE(
        CorrerPuestos(QStringLiteral("GeneracionFEPuesto.GeneraUna"), schema, QStringLiteral("%1"), 3, 180000));
    m_agencia.facturaModo(QJsonObject{});

    int pedidos = 0;
    // Other operations in the agency's log are passed over. One authorisation request per invoice
    // means that none had to be sent again.
    for (int i = 0; i < m_agencia.pedidos(); ++i)
        if (m_agencia.pedido(i).value(QStringLiteral("operacion")).toString() == QLatin1String("FECAESolicitar"))
            ++pedidos;
    EXPECT_EQ(pedidos, 3) << "none refused";
    const QJsonObject emitidos = m_agencia.fe().value(QStringLiteral("emitidos")).toObject();
    EXPECT_EQ(emitidos.size(), 3);
    // Adding 0 turns the stored number into a plain one without leading zeros. CONCAT_WS drops
    // NULLs, so a voucher lacking its code yields fewer than four parts and fails the size check
    // in the loop.
    const QStringList filas =
        Filas(QStringLiteral("SELECT CONCAT_WS(':', c.NroComprobante + 0, cc.Autorizado, cc.CAIE, "
                             "CAST(c.Total AS DECIMAL(14,2))) FROM Comprobantes c JOIN ComprobantesCalc cc ON "
                             "cc.Id_Comp = c.Id_Comprobante WHERE c.TipoComprobante = 12 AND c.Id_PtoVta = 5 "
                             "ORDER BY c.NroComprobante"))
            .split(QStringLiteral("; "));
    ASSERT_EQ(filas.size(), 3) << qPrintable(filas.join(QLatin1Char('\n')));
    QSet<QString> totales;
    for (int i = 0; i < 3; ++i) {
        const QStringList f = filas[i].split(QLatin1Char(':'));
        ASSERT_EQ(f.size(), 4);
        EXPECT_EQ(f[0], QString::number(1 + i));
        EXPECT_EQ(f[1], QStringLiteral("1"));
        // The agency's record is keyed by CUIT, point of sale, voucher type and number, so the
        // second invoice is kCuit:5:1:2. The agency's type 1 corresponds to the local type 12.
        const QJsonObject emitido = emitidos.value(kCuit + QStringLiteral(":5:1:") + f[0]).toObject();
        EXPECT_EQ(emitido.value(QStringLiteral("cae")).toString(), f[2]) << qPrintable(f[0]);
        EXPECT_EQ(emitido.value(QStringLiteral("total")).toString().toDouble(), f[3].toDouble()) << qPrintable(f[0]);
        totales << f[3];
    }
    // One invoice of each workstation.
    EXPECT_EQ(totales.size(), 3);
    // The local counter holds the next number to give: after 1, 2 and 3 it must stand at 4.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT ProximoNro FROM NumeradoresComprobantes WHERE Id_PtoVta = 5 AND "
                                           "Tipo = 12")),
              4);
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Tmp_Comprobante")), 0);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}
