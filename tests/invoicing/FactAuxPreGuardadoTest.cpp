// The questions before a new voucher is saved, on the real server: one table
// of question chains over the editor's work header (what each kind asks, in
// which order, and what the header holds after it), a cancel at each
// question of the longest chain, and the texts typed as they were typed.
#include "printing/FormulariosPrueba.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/RegistroEmpresa.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/settings/IniFile.h"
#include "core/settings/IniSistema.h"
#include "entities/Empresas.h"
#include "invoicing/FactAuxPreGuardado.h"
#include "invoicing/FactTmpColumnas.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/TiposFacturador.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "VentaCobroMixto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>

#include <memory>
#include <optional>

using namespace trv;
using namespace trv::test;

namespace {

// The items of a form that prints every answer the questions give.
QByteArray FormularioCompleto()
{
    // The captions are what matters here: the preparation asks for an answer when the voucher's
    // form prints it. The positions only keep the items apart: top grows by 20 before each use, so
    // the nine items run from 40 to 200.
    QStringList items;
    int top = 20;
    for (const char* v : {"NotaComprobante1", "NroOrdenCompra", "BultosDelComprobante", "FechaMaxEntrega",
                          "FechaVtoComprobante", "NroPedido", "NroRemito", "NroPresup", "TotalComprobante"}) {
        items << QStringLiteral("{\"Caption\": \"%1\", \"Top\": %2, \"Left\": 30, \"Height\": 18, \"Width\": 300, "
                                "\"FontName\": \"Arial\", \"FontSize\": 9}")
                     .arg(QLatin1String(v))
                     .arg(top += 20);
    }
    return (QStringLiteral("{\"Formato\": \"V21\", \"TipoHoja\": 9, \"PaginaAnchoMM\": 210, \"PaginaAltoMM\": 297, "
                           "\"Orientacion\": 0, \"Renglones\": 12, \"Items\": [") +
            items.join(QStringLiteral(", ")) + QStringLiteral("]}"))
        .toUtf8();
}

// One company serves the whole suite, while the branch settings, the forms and the active user are
// set again before each test. A test can therefore change any of those freely, but not other
// seeded rows without restoring them.
class FactAuxPreGuardado : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        InicIni();
        schema = new QString(FreshCompany(QStringLiteral("preguardado"), true,
                                          {QStringLiteral("tests/invoicing/seeds/pre-guardado.sql")}));
    }
    static void TearDownTestSuite()
    {
        // The switches are in the ini file and not in the schema, so they would outlive the suite.
        // They are written before LiberarIni lets the settings go.
        for (const char* k : {"EsCorvak", "EsPendral", "EsCorvaComisionaPorCuentaYOrden"})
            IniFile(NombreINI()).WriteString(SeccionIniSistema(), QLatin1String(k), QStringLiteral("NO"));
        LiberarIni();
        delete schema;
        schema = nullptr;
    }
    void SetUp() override
    {
        // Emptied first and loaded after the connection, so the user and its permissions come from
        // this company.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(*schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // The limit the final consumer cases are built around: a sale of 1210 stays below it, one
        // of exactly 50000 reaches it and already asks for the document number.
        Conexion().exec(QStringLiteral("UPDATE Entidades SET ImporteLimiteVentaSinIdentificar = 50000"));
        // The branch row is shared by the suite, and several tests switch on the delivery place,
        // the change or the mixed collection. Without this reset their extra questions would turn
        // up in the chains of the tests that follow.
        Sucursal(QStringLiteral("UsaCobroMixtoAlFacturar = 0, PreguntaVuelto = 0, PreguntaLugarDeEntrega = 0, "
                                "Id_CondicionPago = 1, IdPuntoDeVentaCobroMixtoTotalEnEfectivo = NULL"));
        // Every type prints at point of sale 2 on the form of the case.
        ASSERT_TRUE(dir.isValid());
        // The folder belongs to the fixture object, which is new for each test, and is deleted
        // together with it, so the forms of one test never reach another.
        carpeta = dir.filePath(QStringLiteral("forms"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        EscribirFormulario(carpeta + QStringLiteral("/todo.frm"), FormularioCompleto());
        EscribirFormulario(carpeta + QStringLiteral("/nada.frm"),
                           "{\"Formato\": \"V21\", \"TipoHoja\": 9, \"PaginaAnchoMM\": 210, \"PaginaAltoMM\": 297, "
                           "\"Orientacion\": 0, \"Renglones\": 12, \"Items\": [{\"Caption\": \"TotalComprobante\", "
                           "\"Top\": 20, \"Left\": 30, \"Height\": 18, \"Width\": 300, \"FontName\": \"Arial\", "
                           "\"FontSize\": 9}]}");
        InicWRegPtoVta(1, 2, QList<int>{12});
        SetWRegFormsPath(2, carpeta);
        // Tests start on the full form; those that want the short chains call Formulario(false)
        // themselves.
        Formulario(true);
    }
    void TearDown() override
    {
        // EsCorvak and EsPendral are switched on by single tests and change what ends up in the
        // header, so they go back to NO here even when such a test fails halfway.
        for (const char* k : {"EsCorvak", "EsPendral", "EsCorvaComisionaPorCuentaYOrden"})
            IniFile(NombreINI()).WriteString(SeccionIniSistema(), QLatin1String(k), QStringLiteral("NO"));
        LiberarDataModule();
    }
    // Changes settings of branch 1 for the current test. The row is written with plain SQL, behind
    // the back of the table the connection keeps open, so the refresh is needed for the new values
    // to be seen there.
    static void Sucursal(const QString& sets)
    {
        Conexion().exec(QStringLiteral("UPDATE Sucursales SET ") + sets + QStringLiteral(" WHERE Id_Sucursal = 1"));
        Conexion().MyTSucursales.refresh();
    }
    // Every type at point of sale 2 on the full form, or on one without any
    // of the answers.
    void Formulario(bool completo)
    {
        QStringList ini;
        // Goes through the whole range of type numbers and skips those without a name, so a type
        // added later gets its form without a change here.
        for (int t = 1; t < 256; ++t)
            if (const QString n = GetNombreTipoComp(quint16(t)); !n.isEmpty())
                ini << n + (completo ? QStringLiteral("=todo") : QStringLiteral("=nada"));
        QStringList lineas;
        // The same list is repeated under the four sections Frm0 to Frm3, so the form found does
        // not depend on which of them is looked up.
        for (int papel = 0; papel <= 3; ++papel)
            lineas << QStringLiteral("[Frm%1]").arg(papel) << ini;
        IniFile::WriteLines(carpeta + QStringLiteral("/forms.ini"), lineas);
    }
    static inline QString* schema = nullptr;
    QTemporaryDir dir;
    QString carpeta;
};

// A sale of kind on point of sale 2 on 10 December 2026 for 1,210, to the
// customer (2 Corralón El Progreso keeps a current account, 4 García Roberto
// Daniel none, 0 a walk-in final consumer), with the columns given besides.
std::unique_ptr<TEditorFacturador> EditorPreGuardado(int kind, quint8 tipo, qint32 emp, const QStringList& mas = {})
{
    auto ed = std::make_unique<TEditorFacturador>(kind);
    ed->InsertNuevoTMP();
    if (emp != 0) {
        EXPECT_TRUE(GetREmpresa(EmpOrdXId, QVariant(emp), ed->Emp));
    }
    // The header is written with SQL instead of through the editor, so each case starts from known
    // columns. Other expectations hang on these values: the date is the base for the delivery and
    // due dates, the address is what the delivery place falls back on, and the weight is what the
    // EsCorvak test finds.
    QStringList c{QStringLiteral("Tipo = %1").arg(tipo),
                  QStringLiteral("Id_PtoVta = 2"),
                  QStringLiteral("NroPtoVta = '0002'"),
                  QStringLiteral("Id_Empresa = %1").arg(emp),
                  QStringLiteral("Fecha_y_Hora = '2026-12-10 10:30:00'"),
                  QStringLiteral("DivisaComprobante = 'P'"),
                  QStringLiteral("TotalFinal = 1210"),
                  QStringLiteral("TotalPantalla = 1210"),
                  QStringLiteral("Peso = 1234.5"),
                  QStringLiteral("DIRECCION = 'Bv. Roca 745'"),
                  QStringLiteral("LOCALIDAD = 'Río Cuarto'"),
                  QStringLiteral("CodPROV = 4"),
                  QStringLiteral("Id_Pais = 200")};
    // The three customers differ in how they are identified: 80 with a CUIT, 96 with a DNI, and 99
    // with none. The missing number of the walk-in is what opens the DNI branch of the chain.
    if (emp == 2)
        c << QStringLiteral("EmpresaNombre = 'CORRALON EL PROGRESO S.A.'") << QStringLiteral("CodCondIVA = 2")
          << QStringLiteral("CUIT = '30711234566'") << QStringLiteral("TipoDocEmpresa = 80");
    else if (emp == 4)
        c << QStringLiteral("EmpresaNombre = 'GARCIA ROBERTO DANIEL'") << QStringLiteral("CodCondIVA = 1")
          << QStringLiteral("CUIT = '25346789'") << QStringLiteral("TipoDocEmpresa = 96");
    else
        c << QStringLiteral("EmpresaNombre = 'CONSUMIDOR FINAL'") << QStringLiteral("CodCondIVA = 1")
          << QStringLiteral("CUIT = NULL") << QStringLiteral("TipoDocEmpresa = 99");
    // Goes last on purpose. A case may repeat a column already listed, as TotalFinal = 50000 after
    // TotalFinal = 1210, and the server assigns from left to right, so the later value is the one
    // that stays.
    c << mas;
    Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2")
                        .arg(c.join(QStringLiteral(", ")))
                        .arg(ed->IdCompTmp()));
    return ed;
}

// The answers of a chain, in order, and the questions asked. An answer that
// is not valid (QVariant()) cancels its question; a chain that runs out
// cancels the rest.
struct GuionPreGuardado {
    // Each entry holds the question and also the value it offered, so the comparisons cover the
    // defaults as well as the order.
    QStringList hechas;
    QList<QVariant> respuestas;
    // An empty script gives an invalid answer, which the callbacks read as a cancel. A chain
    // longer than expected therefore stops instead of waiting.
    QVariant Tomar() { return respuestas.isEmpty() ? QVariant() : respuestas.takeFirst(); }
    // The offered text is noted before it is replaced. On a cancel t is left alone and false is
    // returned, so the caller keeps what it had.
    bool Texto(const QString& que, QString& t)
    {
        hechas << que + QLatin1Char(':') + t;
        const QVariant r = Tomar();
        if (!r.isValid())
            return false;
        t = r.toString();
        return true;
    }
    // There are two kinds of empty answer. QVariant() is invalid and cancels; QVariant(QDate()) is
    // a valid answer holding no date, and accepts the date offered. The quote case uses the second
    // one: offered 2027-01-19, it ends with that date in VENCE.
    bool Fecha(const QString& que, TDateTime& f)
    {
        hechas << que + QLatin1Char(':') + ToQDate(f).toString(Qt::ISODate);
        const QVariant r = Tomar();
        if (!r.isValid())
            return false;
        if (r.toDate().isValid())
            f = ToTDateTime(r.toDate());
        return true;
    }
    // The callbacks hold a pointer to this script, so it must outlive the preparation that uses
    // them. Each one notes its question first and takes its answer afterwards, also when that
    // answer is a cancel.
    TPreguntasPreGuardado Preguntas()
    {
        TPreguntasPreGuardado p;
        p.Pantalla.Avisar = [this](const TMensajePantalla& m) { hechas << QStringLiteral("aviso:") + m.Texto; };
        // A yes-or-no question has no separate cancel: an invalid answer converts to false and
        // counts as No.
        p.Pantalla.Confirmar = [this](const QString& q) {
            hechas << QStringLiteral("si?:") + q;
            return Tomar().toBool();
        };
        // The flag is printed as 0 or 1, so "tipoMov:0" is the picker opened for a stock exit. No
        // value means cancelled, which is different from a type the preparation then refuses.
        p.TipoMovStock = [this](bool inc) -> std::optional<quint16> {
            hechas << QStringLiteral("tipoMov:%1").arg(inc);
            const QVariant r = Tomar();
            return r.isValid() ? std::optional<quint16>(quint16(r.toInt())) : std::nullopt;
        };
        // Stands in for the purchase check by writing the answer into one column of the header it
        // was given. Finding that text in the stored row afterwards proves that the header was
        // saved as the check left it.
        p.VerificarCompra = [this](TEditorFacturador&, TComprobanteTmp& f) {
            hechas << QStringLiteral("verificador");
            const QVariant r = Tomar();
            if (r.isValid())
                f.Cab.NroIngBrutos = r.toString();
            return r.isValid();
        };
        // The answer is a text of three digits, one for each flag in the order of the parameters:
        // "011" gives false, true, true. A valid answer must have all three, since they are read
        // by position. A cancel leaves the flags as they came.
        p.PreciosCompra = [this](bool& a, bool& b, bool& c) {
            hechas << QStringLiteral("precios");
            const QVariant r = Tomar();
            if (!r.isValid())
                return false;
            const QString s = r.toString();
            a = s[0] == QLatin1Char('1');
            b = s[1] == QLatin1Char('1');
            c = s[2] == QLatin1Char('1');
            return true;
        };
        p.Dni = [this](int& n) {
            hechas << QStringLiteral("dni:%1").arg(n);
            const QVariant r = Tomar();
            if (!r.isValid())
                return false;
            n = r.toInt();
            return true;
        };
        p.Periodo = [this](const QString& t, QString& s) { return Texto(QStringLiteral("periodo ") + t, s); };
        p.Nota = [this](const QString& t, QString& s) { return Texto(t, s); };
        p.OrdenCompra = [this](const QString& t, QString& s, int) { return Texto(t, s); };
        p.Bultos = [this](int& n) {
            hechas << QStringLiteral("bultos:%1").arg(n);
            const QVariant r = Tomar();
            if (!r.isValid())
                return false;
            n = r.toInt();
            return true;
        };
        p.CondicionPagoTexto = [this](const QString& t, QString& s) { return Texto(t, s); };
        // The answer is "condition,kind": "2,2" picks condition 2 of kind 2, "4,5" condition 4 of
        // kind 5. The question notes the kinds offered and the condition preselected, so
        // "condicion 1,4,5:1" shows that a customer without a current account is not offered kind
        // 2.
        p.CondicionPago = [this](const TSetOfByte& tipos, quint16& cond, quint16& tipo) {
            QStringList l;
            for (int i = 0; i < 8; ++i)
                if (tipos.test(std::size_t(i)))
                    l << QString::number(i);
            hechas << QStringLiteral("condicion %1:%2").arg(l.join(QLatin1Char(','))).arg(cond);
            const QVariant r = Tomar();
            if (!r.isValid())
                return false;
            const QStringList v = r.toString().split(QLatin1Char(','));
            cond = quint16(v[0].toInt());
            tipo = quint16(v[1].toInt());
            return true;
        };
        // Leaves no surcharge and takes the answer as the cash part, so the total noted is the one
        // offered by the preparation.
        p.CobroMixto = [this](double total, double& recargo, double& efectivo) {
            hechas << QStringLiteral("cobro mixto:%1").arg(total);
            const QVariant r = Tomar();
            if (!r.isValid())
                return false;
            recargo = 0;
            efectivo = r.toDouble();
            return true;
        };
        // Only the cash received is answered. The amount to impute stays as offered, and the test
        // reads it back from the editor.
        p.Vuelto = [this](qint32 emp, const QString& div, bool superior, double& aImputar, double& recibido) {
            hechas << QStringLiteral("vuelto %1 %2 %3:%4").arg(emp).arg(div).arg(superior).arg(aImputar);
            const QVariant r = Tomar();
            if (!r.isValid())
                return false;
            recibido = r.toDouble();
            return true;
        };
        // Refuses every time. No chain in these tests expects this question, so its note in the
        // list is enough to make a case fail.
        p.CambiarPtoVta = [this](quint16 pv) {
            hechas << QStringLiteral("punto de venta:%1").arg(pv);
            return false;
        };
        p.FechaEntregaMax = [this](const QString& t, TDateTime& f) { return Fecha(t, f); };
        p.FechaVence = [this](const QString& t, TDateTime& f) { return Fecha(t, f); };
        p.NroPedido = [this](const QString& t, QString& s, int) { return Texto(t, s); };
        p.NroRemito = [this](const QString& t, QString& s, int) { return Texto(t, s); };
        p.NroPresup = [this](const QString& t, QString& s, int) { return Texto(t, s); };
        // The answer is the window's result, 1 or 6 in the tests, and it decides how much of the
        // place is used. The place is loaded only when the window was not cancelled, and it is
        // always the seeded 7821.
        p.LugarEntrega = [this](const TREmpresa& E, TRLugarEntrega& L) {
            hechas << QStringLiteral("lugar:%1").arg(E.IdEmpresa);
            const QVariant r = Tomar();
            if (!r.isValid())
                return kLugarEntregaCancelado;
            GetRLugarEntrega(7821, L);
            return r.toInt();
        };
        return p;
    }
};

// Reads the stored row and not the editor, so a value that was kept in memory but never written
// does not pass.
QString CabeceraPreGuardado(const TEditorFacturador& ed, const QString& columnas)
{
    return Filas(
        QStringLiteral("SELECT %1 FROM Tmp_Comprobante WHERE Id_TmpComp = %2").arg(columnas).arg(ed.IdCompTmp()));
}

// The preparation may write only to the work tables. Taking this sum before and after it shows
// whether it has already added or removed rows of the voucher, its lines, the current account or
// the cash box.
qint64 FilasComprobantes()
{
    return Valor<qint64>(QStringLiteral("SELECT (SELECT COUNT(*) FROM Comprobantes) + (SELECT COUNT(*) FROM "
                                        "ComprobantesDetalles) + (SELECT COUNT(*) FROM CCEmpre) + (SELECT COUNT(*) "
                                        "FROM Caja)"));
}

} // namespace

// A case passes only if four things agree: the result, the questions with their offered values,
// the answers all used up, and the columns stored. A change in the order of the questions breaks
// the second one even when the header ends up the same.
TEST_F(FactAuxPreGuardado, EachKindAsksItsChainAndLeavesItsAnswersInTheHeader)
{
    // Thirty days from 10 December 2026: 21 days to the end of the month and 9 more. The quote
    // case counts from its delivery date of 20 December instead, and so arrives at 2027-01-19.
    const QString vence30 = QStringLiteral("2027-01-09");
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        qint32 emp;
        // Limits are set through here. In dollars, 67 must fall below 100,000 pesos and 70 must
        // reach them, which holds only while the rate in the seeds lies between about 1428.58 and
        // 1492.53; a seed with another rate needs other totals.
        QStringList cabecera; // columns of the work header besides the sale's
        bool form;            // the full form, or one without the answers
        // With dialogs off nothing may be asked: the condition already in the header is used and a
        // balance in favour is applied without the question, so that case has an empty script and
        // an empty list.
        bool dialogos;        // the editor shows dialogs
        // One entry for each question that takes an answer. Plain warnings appear in the list of
        // questions too but use none, which is why the refused DNI has one answer and two entries.
        QList<QVariant> respuestas;
        bool ok;
        QStringList hechas; // the questions asked, in order
        QString columnas;   // the header's columns checked
        QString dejado;     // what they hold after it
    } casos[] = {
        {"express order",
         TFNPedidoArticulosExpress,
         TipoNotaPedido,
         2,
         {},
         true,
         true,
         {},
         true,
         {},
         "CondPago, Nota",
         "NULL|NULL"},
        {"stock movement: the picker comes back after a cancel and a type without reason",
         TFEgresoStock,
         0,
         0,
         {},
         false,
         true,
         {QVariant(), 7803, 7802},
         true,
         {"tipoMov:0", "tipoMov:0", "tipoMov:0"},
         "CONCEPTO",
         "ROTURA EN DEPOSITO"},
        {"final consumer below the limit: 11111111 without a question",
         TFFactArticulos,
         kFacturaB,
         0,
         {},
         false,
         true,
         {"1,1"},
         true,
         {"condicion 1,4,5:1"},
         "CUIT, TipoDocEmpresa, Id_CondicionPago, TipoCondPagoSeleccionado, CondPago",
         "11111111|99|1|1|Contado"},
        {"final consumer at the limit: the DNI, and 0 refused",
         TFFactArticulos,
         kFacturaB,
         0,
         {"TotalFinal = 50000", "TotalPantalla = 50000"},
         false,
         true,
         {0},
         false,
         {"dni:0", "aviso:Debe indicar un numero de documento."},
         "IFNULL(CUIT, ''), TipoDocEmpresa",
         "|96"},
        {"final consumer with a DNI",
         TFFactArticulos,
         kFacturaB,
         0,
         {"TotalFinal = 80000", "TotalPantalla = 80000"},
         false,
         true,
         {28456123, "1,1"},
         true,
         {"dni:0", "condicion 1,4,5:1"},
         "CUIT, TipoDocEmpresa",
         "28456123|96"},
        {"the form asks everything: current account 30 days",
         TFFactArticulos,
         kFacturaB,
         2,
         {},
         true,
         true,
         {"Entregar en obra", "OC-4471", 3, "2,2", QDate(2026, 12, 12), "P-17", "R-0002-118", "PR-55"},
         true,
         {"Nota del Comprobante Factura B:", "Número Orden de Compra:", "bultos:0", "condicion 1,2,4,5:1",
          "Plazo máximo de entrega:2026-12-11", "Número de Pedido:", "Número de Remito:", "Número Presupuesto:"},
         "Nota, NroOCOMPRA, CantBultos, Id_CondicionPago, CondPago, FechaEntregaMax, IFNULL(VENCE, 'NULL'), NroPedido, NroRemito, "
         "NroPresup, DireccionEntrega, LocalidadEntrega, ProvinciaEntrega, Id_PaisEntrega",
         "Entregar en obra|OC-4471|3|2|Cuenta Corriente 30 días|2026-12-12|NULL|P-17|R-0002-118|PR-55|Bv. Roca "
         "745|Río Cuarto|Córdoba|200"},
        {"a condition of kind 5 asks its text, the due date its days",
         TFFactArticulos,
         kFacturaB,
         4,
         {},
         false,
         true,
         {"4,5", "50% al \"pedido\" \\ resto"},
         true,
         {"condicion 1,4,5:1", "Indique Condición de Pago:"},
         "TipoCondPagoSeleccionado, CondPago, VENCE",
         "5|50% al \"pedido\" \\ resto|2026-12-10"},
        {"the due date from the condition's days",
         TFNDebArticulos,
         quint8(NotasDeDebito.members().value(0)),
         2,
         {},
         false,
         true,
         {"2,2"},
         true,
         {"condicion 1,2,4,5:1"},
         "VENCE",
         vence30},
        {"a customer in credit applies the balance when told",
         TFFactArticulos,
         kFacturaB,
         2,
         {"Saldo_CtaCte = -5000", "Id_CondicionPago = 2"},
         true,
         true,
         {"", "", 0, true, "", "", ""},
         true,
         {"Nota del Comprobante Factura B:", "Número Orden de Compra:", "bultos:0",
          "si?:La empresa \"CORRALON EL PROGRESO S.A.\" posee saldo a favor, \rdesea aplicar este saldo al "
          "comprobante actual ?",
          "Número de Pedido:", "Número de Remito:", "Número Presupuesto:"},
         "TipoCondPagoSeleccionado, Id_CondicionPago, CondPago, VENCE IS NULL",
         "3|2|Cuenta Corriente 30 días|1"},
        {"a hidden editor applies the balance without asking",
         TFFactArticulos,
         kFacturaB,
         2,
         {"Saldo_CtaCte = -5000", "Id_CondicionPago = 2"},
         true,
         false,
         {},
         true,
         {},
         "TipoCondPagoSeleccionado, CondPago",
         "3|Cuenta Corriente 30 días"},
        {"a work order stops after the purchase-order number",
         TFOrdenTrabajo,
         TipoOrdenTrabajo,
         2,
         {"CantBultos = 4"},
         true,
         true,
         {"", "OC-9"},
         true,
         {"Nota del Comprobante Orden de Produccion:", "Número Orden de Compra:"},
         "NroOCOMPRA, CantBultos, IFNULL(Id_CondicionPago, 0)",
         "OC-9|4|0"},
        {"a delivery note asks no payment and no delivery-note number",
         TFRemitoArticulos,
         TipoRemito,
         2,
         {},
         true,
         true,
         {"", "", 2, QVariant(QDate()), "", ""},
         true,
         {"Nota del Comprobante Remito:", "Número Orden de Compra:", "bultos:0", "Fecha de Vencimiento:2026-12-10",
          "Número de Pedido:", "Número Presupuesto:"},
         "CantBultos, IFNULL(Id_CondicionPago, 0)",
         "2|0"},
        {"a MiPyME invoice below 100,000 pesos becomes ordinary",
         TFFactArticulos,
         201,
         2,
         {"TotalFinal = 99999.99", "TotalPantalla = 99999.99"},
         false,
         true,
         {"2,2"},
         true,
         {"condicion 1,2,4,5:1",
          "aviso:La operacion no supera el minimo de 100.000 pesos para generar un Comprobante MiPyme, se generara un "
          "comprobante convencional."},
         "Tipo",
         "12"},
        {"a MiPyME invoice of exactly 100,000 pesos stays",
         TFFactArticulos,
         201,
         2,
         {"TotalFinal = 100000", "TotalPantalla = 100000"},
         false,
         true,
         {"2,2"},
         true,
         {"condicion 1,2,4,5:1"},
         "Tipo",
         "201"},
        {"a MiPyME invoice in dollars is converted first: 67 dollars are below the minimum",
         TFFactArticulos,
         206,
         2,
         {"DivisaComprobante = 'D'", "TotalFinal = 67", "TotalPantalla = 67"},
         false,
         true,
         {"2,2"},
         true,
         {"condicion 1,2,4,5:1", "aviso:La operacion no supera el minimo de 100.000 pesos para generar un Comprobante "
                                 "MiPyme, se generara un comprobante convencional."},
         "Tipo",
         "13"},
        {"a MiPyME invoice of 70 dollars is above the minimum once converted",
         TFFactArticulos,
         206,
         2,
         {"DivisaComprobante = 'D'", "TotalFinal = 70", "TotalPantalla = 70"},
         false,
         true,
         {"2,2"},
         true,
         {"condicion 1,2,4,5:1"},
         "Tipo",
         "206"},
        {"a quote counts its due date from the delivery date",
         TFPresupuestoArticulos,
         TipoPresupuesto,
         2,
         {},
         true,
         true,
         {"", "", 0, "2,2", QDate(2026, 12, 20), QVariant(QDate()), "", ""},
         true,
         {"Nota del Comprobante Cotizacion:", "Número Orden de Compra:", "bultos:0", "condicion 1,2,4,5:1",
          "Plazo máximo de entrega:2026-12-11", "Fecha de Vencimiento:2027-01-19",
          "Número de Pedido:", "Número de Remito:"},
         "FechaEntregaMax, VENCE",
         "2026-12-20|2027-01-19"},
        {"a purchase order asks the condition as a text",
         TFNOrdenCompraArticulos,
         TipoOrdenCompra,
         2,
         {},
         false,
         true,
         {"Contado anticipado"},
         true,
         {"Indique Condición de Pago:Cuenta Corriente 30 días"},
         "Id_CondicionPago, CondPago, VENCE",
         "2|Contado anticipado|2027-01-09"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The forms are rewritten for each case, since the one before may have used the other set,
        // and before the preparation looks for the voucher's form.
        Formulario(k.form);
        auto ed = EditorPreGuardado(k.kind, k.tipo, k.emp, k.cabecera);
        ed->MuestraDlgs = k.dialogos;
        GuionPreGuardado g;
        g.respuestas = k.respuestas;
        const qint64 antes = FilasComprobantes();
        EXPECT_EQ(PreparaCompTMP(*ed, g.Preguntas()), k.ok);
        EXPECT_EQ(g.hechas, k.hechas);
        // Answers left over mean the chain ended sooner than the case says. Running out too early
        // is caught by the list of questions instead.
        EXPECT_TRUE(g.respuestas.isEmpty());
        EXPECT_EQ(CabeceraPreGuardado(*ed, k.columnas), k.dejado);
        EXPECT_EQ(FilasComprobantes(), antes);
    }
}

TEST_F(FactAuxPreGuardado, ACancelAtEachQuestionStopsKeepingTheAnswersBefore)
{
    // The longest chain of a sale: the note, the purchase order, the
    // packages, the condition, the delivery and due dates, the three numbers
    // and the delivery place.
    Sucursal(QStringLiteral("PreguntaLugarDeEntrega = 1"));
    // Answer i belongs to column i and value i of the next two lists, so the three must keep the
    // same length and order. Two answers are stored in another shape: "2,2" leaves condition 2,
    // and the result 1 of the delivery window leaves the id 7821.
    const QList<QVariant> todas{"Nota 1", "OC-1", 5, "2,2", QDate(2026, 12, 15), "P-1", "R-1", "PR-1", 1};
    const QStringList columnas{"Nota",      "NroOCOMPRA", "CantBultos", "Id_CondicionPago", "FechaEntregaMax",
                               "NroPedido", "NroRemito",  "NroPresup",  "Id_EmpLugEntrega"};
    const QStringList valores{"Nota 1", "OC-1", "5", "2", "2026-12-15", "P-1", "R-1", "PR-1", "7821"};
    // Runs from no answer at all to the full nine, so the last round is the only one that is not
    // cancelled and must return true.
    for (int corte = 0; corte <= todas.size(); ++corte) {
        SCOPED_TRACE(corte);
        auto ed = EditorPreGuardado(TFFactArticulos, kFacturaB, 2);
        GuionPreGuardado g;
        g.respuestas = todas.mid(0, corte);
        const qint64 antes = FilasComprobantes();
        EXPECT_EQ(PreparaCompTMP(*ed, g.Preguntas()), corte == todas.size());
        // The question that gets cancelled is noted as well: with 3 answers there are 4 entries.
        // In the full round no question is left to cancel, so the count stays at 9 instead of 10.
        EXPECT_EQ(g.hechas.size(), std::min(corte + 1, int(todas.size())));
        EXPECT_EQ(FilasComprobantes(), antes);
        // Each answer given is in the header, a question cancelled leaves its
        // column empty. The packages are written with the numbers.
        for (int i = 0; i < columnas.size(); ++i) {
            // NULL and an empty text are taken as the same here, because an unanswered column may
            // hold either of them.
            const QString v = CabeceraPreGuardado(*ed, QStringLiteral("IFNULL(%1, '')").arg(columnas[i]));
            if (i < corte) {
                EXPECT_EQ(v, valores[i]) << columnas[i].toStdString();
            } else if (columnas[i] != QStringLiteral("CantBultos")) {
                EXPECT_EQ(v, QString()) << columnas[i].toStdString();
            }
        }
        // A later attempt starts from the answers given.
        if (corte == 2) {
            // The same work voucher is prepared again. The script has only the note, so the order
            // number is cancelled straight away, but by then its question has been noted with the
            // OC-1 stored in the round before.
            GuionPreGuardado otra;
            otra.respuestas = {"Nota 1"};
            PreparaCompTMP(*ed, otra.Preguntas());
            EXPECT_EQ(otra.hechas.value(1), QStringLiteral("Número Orden de Compra:OC-1"));
        }
    }
}

TEST_F(FactAuxPreGuardado, TextsAreCutToTheirColumnsAndStoredAsTyped)
{
    // Holds the characters that would end or alter a statement if the text were pasted into it
    // unescaped, besides accented letters. It has 53 characters, which leaves the note whole while
    // the shorter columns have to cut it.
    const QString raro = QStringLiteral("O'Higgins \\ \"Km 5\"; DROP TABLE Comprobantes; -- ñandú");
    auto ed = EditorPreGuardado(TFFactArticulos, kFacturaB, 2);
    GuionPreGuardado g;
    // The order number is 173 characters long and must come back as its first 120. The empty date
    // accepts the delivery date offered, so this test is about the texts alone.
    g.respuestas = {raro, raro + QString(120, QLatin1Char('x')), 1, "2,2", QVariant(QDate()), raro, raro, raro};
    ASSERT_TRUE(PreparaCompTMP(*ed, g.Preguntas()));
    EXPECT_EQ(
        Valor<QString>(QStringLiteral("SELECT Nota FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(ed->IdCompTmp())),
        raro);
    EXPECT_EQ(Valor<QString>(
                  QStringLiteral("SELECT NroOCOMPRA FROM Tmp_Comprobante WHERE Id_TmpComp = %1").arg(ed->IdCompTmp())),
              (raro + QString(120, QLatin1Char('x'))).left(120));
    // Cut at 20 characters, the text ends just after the semicolon and its blank, so the trailing
    // blank has to survive as well.
    for (const char* c : {"NroPedido", "NroRemito", "NroPresup"})
        EXPECT_EQ(Valor<QString>(QStringLiteral("SELECT %1 FROM Tmp_Comprobante WHERE Id_TmpComp = %2")
                                     .arg(QLatin1String(c))
                                     .arg(ed->IdCompTmp())),
                  raro.left(20))
            << c;
    // The text typed contains a DROP TABLE. A seeded voucher that can still be read shows that it
    // was stored as text and not run.
    EXPECT_EQ(Valor<qint64>(QStringLiteral("SELECT COUNT(*) FROM Comprobantes WHERE Id_Comprobante = 7811")), 1);
}

// The note offered is the type's at the point of sale, else the work
// header's; texts of both are kept as written, accents and all.
TEST_F(FactAuxPreGuardado, TheNoteOfferedIsTheTypesElseTheHeaders)
{
    // The cases separate NULL from an empty text: an empty note on the type does not count as a
    // note, so the header's is offered, and with neither of them the question opens empty.
    struct Caso {
        const char* delTipo;    // NULL: none
        const char* deCabecera; // NULL: none
        const char* ofrecida;
    } casos[] = {
        {"Gracias por su compra, ñandú", "de la cabecera", "Gracias por su compra, ñandú"},
        {nullptr, "Entregar en obra: ñandú", "Entregar en obra: ñandú"},
        {"", "Entregar en obra", "Entregar en obra"},
        {"", nullptr, ""},
    };
    // Keeps a null pointer apart from "", since one becomes NULL and the other an empty text in
    // the table. The texts go between quotes as they are, so a case must not contain an
    // apostrophe.
    const auto literal = [](const char* t) {
        return t ? QStringLiteral("'%1'").arg(QString::fromUtf8(t)) : QStringLiteral("NULL");
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.ofrecida);
        auto ed = EditorPreGuardado(TFFactArticulos, kFacturaB, 2);
        // This row belongs to the point of sale and is shared by the suite, so each case
        // overwrites it and the test sets it back to NULL at the end. Left in place, the note
        // would be offered in the other tests' first question.
        Conexion().exec(QStringLiteral("UPDATE NumeradoresComprobantes SET Nota = %1 WHERE Id_PtoVta = 2 AND Tipo = %2")
                            .arg(literal(k.delTipo))
                            .arg(kFacturaB));
        Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante SET Nota = %1 WHERE Id_TmpComp = %2")
                            .arg(literal(k.deCabecera))
                            .arg(ed->IdCompTmp()));
        GuionPreGuardado g;
        // The script is empty, so the first question is cancelled and the preparation returns
        // false. Only the text it offered is of interest here.
        EXPECT_FALSE(PreparaCompTMP(*ed, g.Preguntas()));
        EXPECT_EQ(g.hechas.value(0), QStringLiteral("Nota del Comprobante Factura B:") + QString::fromUtf8(k.ofrecida));
    }
    Conexion().exec(QStringLiteral("UPDATE NumeradoresComprobantes SET Nota = NULL WHERE Id_PtoVta = 2 AND Tipo = %1")
                        .arg(kFacturaB));
}

// The header the preparation gives back is the one stored once its answers
// are written, column by column, as its reading would load it: every answer
// of the longest chain of a sale (the delivery place too), texts cut to their
// columns, dates and an empty date. A purchase, whose check writes the whole
// header, gives none back: it is read.
TEST_F(FactAuxPreGuardado, TheHeaderGivenBackIsTheOneStored)
{
    const QString raro = QStringLiteral("O'Higgins \\ \"Km 5\"; -- ñandú");
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
        bool lugar; // the delivery place is asked
        QList<QVariant> respuestas;
        // False for a purchase only. A caller must then load the header again, because the
        // optional stays empty although the preparation succeeded.
        bool dada; // the header is given back
    } casos[] = {
        {"the longest chain of a sale",
         TFFactArticulos,
         kFacturaB,
         true,
         {"Nota 1", "OC-1", 5, "2,2", QDate(2026, 12, 15), "P-1", "R-1", "PR-1", 1},
         true},
        {"texts cut and no date",
         TFFactArticulos,
         kFacturaB,
         false,
         {raro, raro + QString(120, QLatin1Char('x')), 1, "2,2", QVariant(QDate()), raro, raro, raro},
         true},
        {"a quote and its dates",
         TFPresupuestoArticulos,
         TipoPresupuesto,
         false,
         {"", "", 0, "2,2", QDate(2026, 12, 20), QVariant(QDate()), "", ""},
         true},
        {"a purchase", TFFCompraArticulos, quint8(FacturasDeCompra.members().value(0)), false, {"904-1"}, false},
    };
    // Without permission 18 a purchase does not ask about prices, so the single answer "904-1" is
    // enough for its chain.
    Conexion().exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 18"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Sucursal(QStringLiteral("PreguntaLugarDeEntrega = %1").arg(k.lugar ? 1 : 0));
        auto ed = EditorPreGuardado(k.kind, k.tipo, 2);
        TComprobanteTmp f;
        // Loaded after the header has been filled with SQL and before the questions, so the
        // preparation starts from the same data that is stored.
        ASSERT_TRUE(CargarComprobanteTmp(ed->IdCompTmp(), f));
        GuionPreGuardado g;
        g.respuestas = k.respuestas;
        std::optional<TRCompTmp> almacenada;
        ASSERT_TRUE(PreparaCompTMP(*ed, g.Preguntas(), f, almacenada));
        EXPECT_TRUE(g.respuestas.isEmpty());
        // Checked before the value is used. The purchase leaves the loop right after this, having
        // nothing to compare.
        ASSERT_EQ(almacenada.has_value(), k.dada);
        if (!almacenada)
            continue;
        TRCompTmp leida;
        ASSERT_TRUE(CargarCabeceraTmp(ed->IdCompTmp(), leida));
        // Both headers are turned into their update text and the two texts compared. This covers
        // every column in the form it is stored in, so a column added to the mapping is checked
        // without touching this test, and a difference can be read in the failure message.
        EXPECT_EQ(ColumnasCompTmp().update(*almacenada).toStdString(), ColumnasCompTmp().update(leida).toStdString());
    }
}

// The flags on the editor are as important as the questions: they must reflect the answers when
// all went well, and be off whenever the prices were not asked or were cancelled.
TEST_F(FactAuxPreGuardado, PurchasesAskOnlyTheCheckAndWithPermission18ThePrices)
{
    const quint8 compra = quint8(FacturasDeCompra.members().value(0));
    struct Caso {
        const char* nombre;
        int kind;
        bool permiso18;
        QList<QVariant> respuestas;
        bool ok;
        QStringList hechas;
        bool precio, ponderando, venta;
    } casos[] = {
        {"with permission 18",
         TFFCompraArticulos,
         true,
         {"904-1", "011"},
         true,
         {"verificador", "precios"},
         false,
         true,
         true},
        {"the prices cancelled",
         TFFCompraArticulos,
         true,
         {"904-1", QVariant()},
         false,
         {"verificador", "precios"},
         false,
         false,
         false},
        {"without permission 18", TFFCompraArticulos, false, {"904-1"}, true, {"verificador"}, false, false, false},
        {"the check cancelled", TFFCompraArticulos, true, {QVariant()}, false, {"verificador"}, false, false, false},
        {"a purchase quote asks no prices",
         TFPresupuestoCompraArticulos,
         true,
         {"904-1"},
         true,
         {"verificador"},
         false,
         false,
         false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case sets the permission both ways, since the row outlives the case before. INSERT
        // IGNORE lets two cases in a row grant it without failing on the duplicate.
        if (k.permiso18)
            Conexion().exec(QStringLiteral("INSERT IGNORE INTO UsuariosPermisos (Id_Usuario, Id_Permiso, Estado) "
                                           "VALUES (1, 18, 20)"));
        else
            Conexion().exec(QStringLiteral("DELETE FROM UsuariosPermisos WHERE Id_Permiso = 18"));
        auto ed = EditorPreGuardado(k.kind, compra, 2);
        // Switched on beforehand, and expected off in all the cases, so the test shows that the
        // preparation clears a value left from earlier instead of finding it already off.
        ed->UpDatePrecioCompra = true;
        GuionPreGuardado g;
        g.respuestas = k.respuestas;
        EXPECT_EQ(PreparaCompTMP(*ed, g.Preguntas()), k.ok);
        EXPECT_EQ(g.hechas, k.hechas);
        // The three flags follow the digits of the answer: "011" leaves the purchase price off,
        // the weighted one on and the sale prices on.
        EXPECT_EQ(ed->UpDatePrecioCompra, k.precio);
        EXPECT_EQ(ed->UpDatePrecioCompraPonderando, k.ponderando);
        EXPECT_EQ(ed->UpDatePreciosVenta, k.venta);
        // The header as checked is stored.
        EXPECT_EQ(CabeceraPreGuardado(*ed, QStringLiteral("IFNULL(NROINGBRUTOS, '')")),
                  k.respuestas.value(0).isValid() ? QStringLiteral("904-1") : QString());
    }
    // A purchase delivery note asks nothing and leaves every line pending.
    auto ed = EditorPreGuardado(TFRemitoCompraArticulos, TipoRemito, 2);
    // The line starts with a quantity of 4 and nothing pending. The preparation has to bring the
    // pending amount up to the quantity, here from 0 to 4.00, without asking anything.
    Conexion().exec(QStringLiteral("INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, CodigoArticulo, "
                                   "Descripcion, Cantidad, Pendiente, Estado) VALUES (%1, 1, 'AMO-115', 'AMOLADORA', "
                                   "4, 0, 20)")
                        .arg(ed->IdCompTmp()));
    GuionPreGuardado g;
    EXPECT_TRUE(PreparaCompTMP(*ed, g.Preguntas()));
    EXPECT_EQ(g.hechas, QStringList());
    EXPECT_EQ(Filas(QStringLiteral("SELECT CAST(Pendiente AS DECIMAL(10,2)) FROM Tmp_ComprobanteDetalle WHERE "
                                   "Id_TmpComp = %1")
                        .arg(ed->IdCompTmp())),
              QStringLiteral("4.00"));
}

TEST_F(FactAuxPreGuardado, TheQuoteNumberCarriesTheWeightUnderEsCorvak)
{
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsCorvak"), QStringLiteral("SI"));
    // The weight is written with the separators of the default locale, so 1234.5 gives "1.234,50"
    // only under the Argentine one. The default is global to the process, so it is saved here and
    // put back right after the preparation.
    const QLocale antes;
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
    Formulario(false);
    // The header comes with a quote number of its own. Finding the weight in that column
    // afterwards shows that the earlier number is replaced and not kept.
    auto ed = EditorPreGuardado(TFFactArticulos, kFacturaB, 2, {QStringLiteral("NroPresup = 'PR-9'")});
    GuionPreGuardado g;
    g.respuestas = {"2,2"};
    EXPECT_TRUE(PreparaCompTMP(*ed, g.Preguntas()));
    QLocale::setDefault(antes);
    EXPECT_EQ(CabeceraPreGuardado(*ed, QStringLiteral("NroPresup")), QStringLiteral("1.234,50"));
}

TEST_F(FactAuxPreGuardado, ADeliveryPlaceWithResult6TakesOnlyTheLocality)
{
    Sucursal(QStringLiteral("PreguntaLugarDeEntrega = 1"));
    Formulario(false);
    IniFile(NombreINI()).WriteString(SeccionIniSistema(), QStringLiteral("EsPendral"), QStringLiteral("SI"));
    // Both results keep the id of the place and take its locality. With 6 the street remains the
    // header's own, Bv. Roca 745, and carrier, contact, hours and order number stay NULL; with 1
    // they are all filled from the place.
    const struct {
        int resultado;
        const char* dejado;
    } casos[] = {
        {6, "7821|Bv. Roca 745|Las Higueras|4|Cordoba|200|NULL|NULL|NULL|NULL"},
        {1, "7821|Ruta 158 Km 3|Las Higueras|4|Cordoba|200|Vía Cargo|Encargado Hugo Sosa|Lun a Sab 7 a "
            "13|Playa de materiales Banda Norte - Encargado Hugo Sosa"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.resultado);
        auto ed = EditorPreGuardado(TFFactArticulos, kFacturaB, 2);
        GuionPreGuardado g;
        // With the short form only the payment condition comes before the delivery place, so the
        // window's result is the second answer.
        g.respuestas = {"2,2", k.resultado};
        EXPECT_TRUE(PreparaCompTMP(*ed, g.Preguntas()));
        EXPECT_EQ(g.hechas.last(), QStringLiteral("lugar:2"));
        EXPECT_EQ(CabeceraPreGuardado(
                      *ed, QStringLiteral("Id_EmpLugEntrega, DireccionEntrega, LocalidadEntrega, "
                                          "CodigoProvinciaEntrega, ProvinciaEntrega, Id_PaisEntrega, "
                                          "IFNULL(Expreso, 'NULL'), IFNULL(CONTACTO, 'NULL'), IFNULL(HORARIO, "
                                          "'NULL'), IFNULL(NroOCOMPRA, 'NULL')")),
                  QString::fromUtf8(k.dejado));
    }
    // Cancelled, the save stops.
    auto ed = EditorPreGuardado(TFFactArticulos, kFacturaB, 2);
    GuionPreGuardado g;
    // The condition is answered and the place is not. QVariant() makes the window return its
    // cancel value, which must end the preparation and not just leave the place empty.
    g.respuestas = {"2,2", QVariant()};
    EXPECT_FALSE(PreparaCompTMP(*ed, g.Preguntas()));
}

TEST_F(FactAuxPreGuardado, ACashSaleAsksTheChangeAndAMixedCollectionItsItems)
{
    Sucursal(QStringLiteral("PreguntaVuelto = 1"));
    Formulario(false);
    // The customer has no current account and pays in cash, and the total has three decimals on
    // purpose: 1210.555 must be offered, and later handed over, as 1210.55.
    auto ed = EditorPreGuardado(TFFactArticulos, kFacturaB, 4, {QStringLiteral("TotalFinal = 1210.555")});
    ed->CDP = 2;
    GuionPreGuardado g;
    g.respuestas = {"1,1", 1500.0};
    EXPECT_TRUE(PreparaCompTMP(*ed, g.Preguntas()));
    // The entry reads as customer 4, the currency sign, a flag that is on, and the amount offered.
    // It comes after the condition, because only the cash kind chosen there leads to the change.
    EXPECT_EQ(g.hechas, QStringList({"condicion 1,4,5:1", "vuelto 4 $ 1:1210.55"}));
    EXPECT_DOUBLE_EQ(ed->ImporteAImputar, 1210.55);
    // The 1500 handed over by the customer is kept apart from the 1210.55 to impute, and is not
    // reduced to it.
    EXPECT_DOUBLE_EQ(ed->EfectivoRecibido, 1500);

    // With the mixed collection the dialog takes the place of the picker; a
    // cancel stops the save.
    Sucursal(QStringLiteral("UsaCobroMixtoAlFacturar = 1"));
    auto ed2 = EditorPreGuardado(TFFactArticulos, kFacturaB, 4);
    GuionPreGuardado g2;
    g2.respuestas = {QVariant()};
    EXPECT_FALSE(PreparaCompTMP(*ed2, g2.Preguntas()));
    // Asking for the change is still switched on at this point, yet the mixed collection is the
    // only entry: its cancel ends the chain before any other question.
    EXPECT_EQ(g2.hechas, QStringList({"cobro mixto:1210"}));
}
