// The perception rows of a sales voucher on the real server: which agent
// concepts apply to the customer and at which rate (VAT condition, points of
// sale left out, exemptions, the AGIP and ARBA registries and their
// validity, the rate dialogs), the stop of an out-of-date registry, the
// rebuild when the point of sale changes, and the questions through the
// user seam.
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "invoicing/Percepciones.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>
#include <optional>

using namespace trv;
using namespace trv::test;

namespace {

// Works on the module's connection, so it can only be called once SetUp has connected it.
void Exec(const QString& sql) { Conexion().exec(sql); }

// Flattens a result into one string so that a whole table can be compared at once: columns joined
// by "|", rows by "; ". A row of 902, 1.75 and 1 reads "902|1.75|1". A NULL reads as empty text,
// and so does a result without rows.
QString Filas(const QString& sql)
{
    QSqlQuery q = Conexion().query(sql);
    QStringList filas;
    while (q.next()) {
        QStringList c;
        // The column count comes from the result itself, so the helper serves a query of any
        // width.
        for (int i = 0; i < q.record().count(); ++i)
            c << q.value(i).toString();
        filas << c.join(QLatin1Char('|'));
    }
    return filas.join(QStringLiteral("; "));
}

// Compared character by character with what the user is told, carriage return and spelling
// included.
const QString kExento = QStringLiteral(
    "La empresa CORRALON EL PROGRESO S.A. posee exención de Perc. IIBB CABA, \rno se practicarán Percepciónes.");
// The wording for goods; a service voucher is asked a different sentence.
const QString kPreguntaMercaderia = QStringLiteral("La mercadería se entregará en Provincia de Buenos Aires?.");

// What the questions were asked and told, and how they were answered.
struct Guion {
    bool respuesta = false;                  // to the yes-or-no question
    std::optional<double> tasaAgip;          // the AGIP dialog's answer; the others are cancelled
    QStringList avisos, preguntas, dialogos; // dialogs as "title=rate shown"

    // The callbacks hold a pointer to this object and write into its lists, so the Guion must
    // outlive the call that receives them. Each list grows in the order of the calls, which lets a
    // test check the sequence as well as the content.
    TPreguntasPercepciones Preguntas()
    {
        TPreguntasPercepciones p;
        // Errors get the prefix "ERROR " so that a stop cannot pass for a plain notice with the
        // same text.
        p.Pantalla.Avisar = [this](const TMensajePantalla& m) {
            avisos << (m.Tipo == MsgKind::Error ? QStringLiteral("ERROR ") : QString()) + m.Texto;
        };
        p.Pantalla.Confirmar = [this](const QString& q) {
            preguntas << q;
            return respuesta;
        };
        // The rate is logged with the number of decimals the caller asks for, so an expected
        // "3.20" also checks that two were requested.
        p.PedirTasa = [this](const QString& titulo, double tasa, quint8 dec) -> std::optional<double> {
            dialogos << titulo + QLatin1Char('=') + QString::number(tasa, 'f', dec);
            // Matching the start of the title is enough because the rest carries the validity
            // date. An empty answer stands for cancelling, after which the rate offered is the one
            // stored.
            return titulo.startsWith(QStringLiteral("Perc.IBB AGIP")) ? tasaAgip : std::nullopt;
        };
        return p;
    }
};

// Each test gets its own company schema, connection, active user and fixed clock, so the rows one
// test changes do not reach the next.
class Percepciones : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The schema comes first because ConnectModule needs its name, and the user is chosen
        // after the connection is made.
        schema =
            FreshCompany(QStringLiteral("percep"), true, {QStringLiteral("tests/invoicing/seeds/percepciones.sql")});
        // The active user is global state; emptying it keeps an earlier test's user from showing
        // through.
        VaciarRUsuarios(UsuarioActivo);
        ConnectModule(schema, 1, 1);
        SetUsuarioActivoById(1);
        DefinirComprobantesAUtilizar(0);
        // Every date in the cases is relative to this day: the 14th is yesterday and the 16th
        // tomorrow. The evening hour matters too, since something that expires "today" must still
        // count as valid at 18:45.
        SetHoraServidorFacturadorParaPruebas([] { return QDateTime(QDate(2026, 12, 15), QTime(18, 45)); });
    }
    void TearDown() override
    {
        // The fixed clock is global, so it is removed here or later suites would also run in
        // December 2026.
        SetHoraServidorFacturadorParaPruebas(nullptr);
        LiberarDataModule();
    }

    // A sales editor on invoice A for customer 2 (of the province given).
    static std::unique_ptr<TEditorFacturador> Editor(quint8 condIVA, quint16 ptoVta, quint8 provincia,
                                                     const char* cuit = "30711234566", quint8 tipo = 12)
    {
        // The customer is described in the editor's memory, while type, VAT condition and point of
        // sale go into the temporary voucher's row. The code under test has to take each from its
        // own place.
        auto ed = std::make_unique<TEditorFacturador>(TFFactArticulos);
        ed->Emp.IdEmpresa = 2;
        ed->Emp.Nombre = "CORRALON EL PROGRESO S.A.";
        ed->Emp.CUIT = cuit;
        ed->Emp.CodigoProvincia = provincia;
        ed->InsertNuevoTMP();
        // Has to follow InsertNuevoTMP, which creates the row that IdCompTmp() identifies.
        Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Tipo = %1, CodCondIVA = %2, Id_PtoVta = %3 "
                            "WHERE Id_TmpComp = %4")
                 .arg(tipo)
                 .arg(condIVA)
                 .arg(ptoVta)
                 .arg(ed->IdCompTmp()));
        return ed;
    }
    static QString Filas(const TEditorFacturador& ed)
    {
        // The leading :: is needed because this member hides the free function of the same name.
        // Rows come in the order of their key, so the expected strings also fix the order in which
        // concepts are added. A missing advance kind reads as 0.
        return ::Filas(QStringLiteral("SELECT Id_AgentePercRet, Porc, IFNULL(Id_TipoAnticipoTributo, 0) "
                                      "FROM TMP_CompOtrosTributos WHERE Id_TmpComp = %1 ORDER BY Id_TMPOT")
                           .arg(ed.IdCompTmp()));
    }
    QString schema;
};

} // namespace

// Each case starts from the same seed, applies its own change, builds the perceptions for a new
// editor and compares five things: the result, the rows stored, the notices, the questions and the
// rate dialogs.
TEST_F(Percepciones, CadaConceptoConSuTasaSegunClienteRegistroYPuntoDeVenta)
{
    // The cases are filled by position, so a new field in the middle would shift every one of
    // them. Fields left out at the end keep their defaults: empty lists and a true result.
    struct Caso {
        const char* nombre;
        // Empty when the case runs on the seed as it stands.
        QString sql; // what the case changes before
        quint8 condIVA = 2;
        quint16 ptoVta = 2;
        quint8 provincia = 1;
        bool respuesta = false;
        std::optional<double> tasaAgip;
        const char* cuit = "30711234566";
        // Concept 902 is ARBA, 901 AGIP, 905 Córdoba, 904 Misiones and 903 VAT, always in that
        // order when present.
        QString filas;
        // For the AGIP registry on 15-12-2026: valid until that day gives a reminder and goes on;
        // expired between 15-11 and 14-12 gives the error and stops; expired on 14-11 goes on
        // without a word at the registry's 3.2.
        QStringList avisos;
        // Only ARBA asks. There is no question when its registry holds the customer, when the
        // point of sale is left out or for a final consumer; a customer of the province is still
        // asked.
        QStringList preguntas;
        // A concept left out or exempt opens no dialog. Without its registry AGIP opens none
        // either and takes 2.5 directly.
        QStringList dialogos;
        // False does not mean that nothing was stored: a final consumer gets four rows at 0, and
        // an expired AGIP registry leaves the ARBA row already added before the stop.
        bool resultado = true;
    };
    const QString agip = QStringLiteral("Perc.IBB AGIP - Válido hasta : 31-01-2027=3.20");
    // The rate offered when the customer is neither in the ARBA registry nor in the province and
    // the answer is no.
    const QString arba0 = QStringLiteral("Perc.IBB ARBA=0.00");
    const QString misiones = QStringLiteral("Perc.IBB Misiones=1.00");
    // The tail most cases share. Of these three concepts only Misiones opens a dialog. The case
    // with CUIT 30711234567, whose check digit is wrong, spells its rows out because it loses the
    // VAT concept, 903.
    const QString comunes = QStringLiteral("905|1.5|1; 904|1|1; 903|3|1");
    // Exemptions are judged by date alone: one ending today, tomorrow or with no date removes the
    // AGIP row and gives a notice, while one that ended yesterday gives another notice and the
    // perception is applied. A list of points of sale that cannot be read, "1,x-6", excludes
    // nobody, so point of sale 5 gets the ARBA rate of 1.75.
    const Caso casos[] = {
        // ARBA outside the registry: the question, then the rate dialog at 0;
        // AGIP from its registry; Córdoba and Misiones at their default;
        // VAT at its default.
        {"responsable inscripto",
         {},
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; 901|3.2|1; ") + comunes,
         {},
         {kPreguntaMercaderia},
         {arba0, agip, misiones}},
        // A final consumer gets every concept that applies, at 0 and without
        // advance kind; the Córdoba concept is only for registered customers.
        {"consumidor final",
         {},
         1,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|0; 901|0|0; 904|0|0; 903|0|0"),
         {},
         {},
         {},
         false},
        {"cliente sin CUIT válido",
         {},
         2,
         2,
         1,
         false,
         {},
         "30711234567",
         QStringLiteral("902|0|1; 901|3.2|1; 905|1.5|1; 904|1|1"),
         {},
         {kPreguntaMercaderia},
         {arba0, agip, misiones}},
        // A customer of the province keeps the default whatever he answers.
        {"cliente de Buenos Aires que responde no",
         {},
         2,
         2,
         2,
         false,
         {},
         "30711234566",
         QStringLiteral("902|1.75|1; 901|3.2|1; ") + comunes,
         {},
         {kPreguntaMercaderia},
         {QStringLiteral("Perc.IBB ARBA=1.75"), agip, misiones}},
        {"entrega en Buenos Aires",
         {},
         2,
         2,
         1,
         true,
         {},
         "30711234566",
         QStringLiteral("902|1.75|1; 901|3.2|1; ") + comunes,
         {},
         {kPreguntaMercaderia},
         {QStringLiteral("Perc.IBB ARBA=1.75"), agip, misiones}},
        {"ARBA en el padrón",
         QStringLiteral("INSERT INTO Empresas_PercRet (Id_Entidad, Id_Empresa, Id_TipoTributo, "
                        "Id_Provincia, FPublicacion, FHasta, Percepcion, Estado) VALUES "
                        "(1, 2, 2, 2, '2026-12-01', '2027-01-31', 0.9, 20)"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0.9|1; 901|3.2|1; ") + comunes,
         {},
         {},
         {QStringLiteral("Perc.IBB ARBA - Válido hasta : 31-01-2027=0.90"), agip, misiones}},
        // Point of sale 5 is in "1,4-6": no question nor dialog for ARBA.
        {"punto de venta excluido",
         {},
         2,
         5,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; 901|3.2|1; ") + comunes,
         {},
         {},
         {agip, misiones}},
        {"lista de puntos de venta que no se lee",
         QStringLiteral("UPDATE Entidades_AgentePercRet SET IdsPtosVtsNOT = '1,x-6' WHERE Id_AgentePercRet = 902"),
         2,
         5,
         1,
         true,
         {},
         "30711234566",
         QStringLiteral("902|1.75|1; 901|3.2|1; ") + comunes,
         {},
         {kPreguntaMercaderia},
         {QStringLiteral("Perc.IBB ARBA=1.75"), agip, misiones}},
        // Exemptions from the CABA concept.
        {"exención que vence mañana",
         QStringLiteral("INSERT INTO Empresas_ExencionesImp (Id_Empresa, Id_AgentePercRet, FechaHasta) VALUES "
                        "(2, 901, '2026-12-16')"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; ") + comunes,
         {kExento},
         {kPreguntaMercaderia},
         {arba0, misiones}},
        {"exención que vence hoy",
         QStringLiteral("INSERT INTO Empresas_ExencionesImp (Id_Empresa, Id_AgentePercRet, FechaHasta) VALUES "
                        "(2, 901, '2026-12-15')"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; ") + comunes,
         {kExento},
         {kPreguntaMercaderia},
         {arba0, misiones}},
        {"exención sin fecha",
         QStringLiteral("INSERT INTO Empresas_ExencionesImp (Id_Empresa, Id_AgentePercRet, FechaHasta) VALUES "
                        "(2, 901, NULL)"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; ") + comunes,
         {kExento},
         {kPreguntaMercaderia},
         {arba0, misiones}},
        {"exención vencida ayer",
         QStringLiteral("INSERT INTO Empresas_ExencionesImp (Id_Empresa, Id_AgentePercRet, FechaHasta) VALUES "
                        "(2, 901, '2026-12-14')"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; 901|3.2|1; ") + comunes,
         {QStringLiteral("La empresa CORRALON EL PROGRESO S.A. posee una exención de Perc. IIBB CABA expirada en "
                         "14/12/2026.\rSe practicarán las Percepciónes correspondientes.")},
         {kPreguntaMercaderia},
         {arba0, agip, misiones}},
        // The AGIP registry's validity.
        {"padrón AGIP válido hasta hoy",
         QStringLiteral("UPDATE Empresas_PercRet SET FHasta = '2026-12-15' WHERE Id_EmpresaPercRet = 9001"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; 901|3.2|1; ") + comunes,
         {QStringLiteral("Recuerde actualizar padrón de Percepciones IBB AGIP.")},
         {kPreguntaMercaderia},
         {arba0, QStringLiteral("Perc.IBB AGIP - Válido hasta : 15-12-2026=3.20"), misiones}},
        {"padrón AGIP vencido ayer",
         QStringLiteral("UPDATE Empresas_PercRet SET FHasta = '2026-12-14' WHERE Id_EmpresaPercRet = 9001"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1"),
         {QStringLiteral("ERROR Para proseguir con la operación deberá,\r actualizar padrón de Percepciones IBB AGIP "
                         "de sus Empresas.")},
         {kPreguntaMercaderia},
         {arba0},
         false},
        {"padrón AGIP vencido hace un mes justo",
         QStringLiteral("UPDATE Empresas_PercRet SET FHasta = '2026-11-15' WHERE Id_EmpresaPercRet = 9001"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1"),
         {QStringLiteral("ERROR Para proseguir con la operación deberá,\r actualizar padrón de Percepciones IBB AGIP "
                         "de sus Empresas.")},
         {kPreguntaMercaderia},
         {arba0},
         false},
        {"padrón AGIP vencido hace más de un mes",
         QStringLiteral("UPDATE Empresas_PercRet SET FHasta = '2026-11-14' WHERE Id_EmpresaPercRet = 9001"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; 901|3.2|1; ") + comunes,
         {},
         {kPreguntaMercaderia},
         {arba0, QStringLiteral("Perc.IBB AGIP - Válido hasta : 14-11-2026=3.20"), misiones}},
        {"tasa AGIP corregida en el diálogo",
         {},
         2,
         2,
         1,
         false,
         4.25,
         "30711234566",
         QStringLiteral("902|0|1; 901|4.25|1; ") + comunes,
         {},
         {kPreguntaMercaderia},
         {arba0, agip, misiones}},
        {"AGIP sin padrón",
         QStringLiteral("UPDATE Entidades_AgentePercRet SET UsaPadron = 0 WHERE Id_AgentePercRet = 901"),
         2,
         2,
         1,
         false,
         {},
         "30711234566",
         QStringLiteral("902|0|1; 901|2.5|1; ") + comunes,
         {},
         {kPreguntaMercaderia},
         {arba0, misiones}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases share one schema, so these four statements undo whatever an earlier case
        // changed. A new case that touches another table or column needs its own reset here.
        Exec(QStringLiteral("DELETE FROM Empresas_ExencionesImp"));
        // Removes the ARBA registry row that one case inserts; the AGIP row, 9001, is kept and
        // only gets its date back below.
        Exec(QStringLiteral("DELETE FROM Empresas_PercRet WHERE Id_Provincia = 2"));
        Exec(QStringLiteral("UPDATE Empresas_PercRet SET FHasta = '2027-01-31' WHERE Id_EmpresaPercRet = 9001"));
        // Restores the exclusion list of 902, leaves 901 without one and makes both use their
        // registry again.
        Exec(QStringLiteral("UPDATE Entidades_AgentePercRet SET IdsPtosVtsNOT = IF(Id_AgentePercRet = 902, '1,4-6', "
                            "NULL), UsaPadron = 1 WHERE Id_AgentePercRet IN (901, 902)"));
        // Runs after the resets, which would otherwise wipe out the case's own change.
        if (!c.sql.isEmpty())
            Exec(c.sql);
        // A new editor brings a new temporary voucher, so rows left by earlier cases do not appear
        // in this one's.
        auto ed = Editor(c.condIVA, c.ptoVta, c.provincia, c.cuit);
        Guion g;
        g.respuesta = c.respuesta;
        g.tasaAgip = c.tasaAgip;
        EXPECT_EQ(InicPercepcionesComp(*ed, g.Preguntas()), c.resultado);
        EXPECT_EQ(Filas(*ed), c.filas);
        EXPECT_EQ(g.avisos, c.avisos);
        EXPECT_EQ(g.preguntas, c.preguntas);
        EXPECT_EQ(g.dialogos, c.dialogos);
    }
}

// A second call must replace the rows of the voucher, not add to them: five rows remain, not ten,
// and the one typed by hand is gone as well.
TEST_F(Percepciones, CambiarElPuntoDeVentaRehaceLasFilas)
{
    auto ed = Editor(2, 2, 1);
    // An untaxed concept typed by hand goes too.
    Exec(QStringLiteral("INSERT INTO TMP_CompOtrosTributos (Id_TmpComp, Id_Tributo, EsCptoNoGravado, Concepto, Porc) "
                        "VALUES (%1, 99, 1, 'Tasa municipal', 1)")
             .arg(ed->IdCompTmp()));
    Guion g;
    // Answering yes gives ARBA its default of 1.75, so the later drop to 0 can only come from the
    // new point of sale.
    g.respuesta = true;
    EXPECT_TRUE(InicPercepcionesComp(*ed, g.Preguntas()));
    EXPECT_EQ(Filas(*ed), QStringLiteral("902|1.75|1; 901|3.2|1; 905|1.5|1; 904|1|1; 903|3|1"));

    // Only the table is changed and the editor is not told, so the call below has to read the
    // point of sale from the row again. Number 4 falls within the range 4-6 that ARBA leaves out.
    Exec(QStringLiteral("UPDATE Tmp_Comprobante SET Id_PtoVta = 4 WHERE Id_TmpComp = %1").arg(ed->IdCompTmp()));
    Guion g2;
    EXPECT_TRUE(InicPercepcionesComp(*ed, g2.Preguntas()));
    EXPECT_EQ(Filas(*ed), QStringLiteral("902|0|1; 901|3.2|1; 905|1.5|1; 904|1|1; 903|3|1"));
    // AGIP and Misiones; ARBA no longer opens its dialog.
    EXPECT_EQ(g2.dialogos.size(), 2);
    // Another editor's rows stay.
    auto otro = Editor(2, 2, 1);
    // Building the rows of a second voucher must clear that voucher's rows only, so the first one
    // is read again afterwards.
    Guion g3;
    InicPercepcionesComp(*otro, g3.Preguntas());
    EXPECT_EQ(Filas(*ed), QStringLiteral("902|0|1; 901|3.2|1; 905|1.5|1; 904|1|1; 903|3|1"));
}

TEST_F(Percepciones, NadaParaComprasNiTiposQueNoSonDeVentaYElServicioSePreguntaComoTal)
{
    struct Caso {
        const char* nombre;
        int kind;
        quint8 tipo;
    };
    // Each case changes both the editor's kind and the voucher type, so together they show that
    // the pair is refused, not which of the two decides.
    const Caso casos[] = {{"remito", TFRemitoArticulos, 25}, {"factura de compra", TFFCompraArticulos, 26}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto ed = Editor(2, 2, 1, "30711234566", c.tipo);
        // Editor() builds a sales editor every time, so the kind is changed afterwards.
        ed->SetTipoFacturador(c.kind);
        Exec(QStringLiteral("INSERT INTO TMP_CompOtrosTributos (Id_TmpComp, Id_Tributo, Concepto, Porc) "
                            "VALUES (%1, 99, 'A mano', 1)")
                 .arg(ed->IdCompTmp()));
        Guion g;
        EXPECT_FALSE(InicPercepcionesComp(*ed, g.Preguntas()));
        // The row typed by hand survives, with no agent concept, a rate of 1 and no advance kind:
        // a refused voucher is left untouched, where an accepted one would have had it removed.
        EXPECT_EQ(Filas(*ed), QStringLiteral("0|1|0"));
    }
    // A service voucher asks where the service is given.
    {
        auto ed = Editor(2, 2, 1);
        // The voucher type stays at 12; the editor's kind alone changes the wording of the
        // question.
        ed->SetTipoFacturador(TFFactConcepto);
        Guion g;
        EXPECT_TRUE(InicPercepcionesComp(*ed, g.Preguntas()));
        // Comparing the whole list also checks that the question is asked just once.
        EXPECT_EQ(g.preguntas, QStringList{QStringLiteral("El Servicio de brindará en Provincia de Buenos Aires?.")});
    }
    // A quote gets its rows.
    auto ed = Editor(2, 2, 1, "30711234566", 22);
    Guion g;
    EXPECT_TRUE(InicPercepcionesComp(*ed, g.Preguntas()));
    // Four separators mean five rows, the same number as on an invoice; their rates are not
    // compared here.
    EXPECT_EQ(Filas(*ed).count(QLatin1Char(';')), 4);
}

// The other tests answer through Guion; this one goes through the callbacks the program itself
// uses, to check how they word the dialogs and read the text typed.
TEST_F(Percepciones, LasPreguntasPasanPorLaCosturaDelUsuario)
{
    ScriptedSeam seam;
    // The answers are given in the order the program asks: the delivery question, then ARBA, AGIP
    // and Misiones. A change in the order of the concepts would hand them to the wrong dialog.
    seam.answerMessage(mrNo);                // the goods do not go to Buenos Aires
    seam.answerText(std::nullopt);           // ARBA: cancelled
    seam.answerText(QStringLiteral("4,25")); // AGIP: corrected with a comma
    seam.answerText(QStringLiteral("uno"));  // Misiones: no number, as cancelled
    auto ed = Editor(2, 2, 1);
    EXPECT_TRUE(InicPercepcionesComp(*ed, PreguntasPercepcionesPorSeam()));
    // Cancelling keeps the 0 offered for ARBA, "4,25" is read as 4.25, and "uno" leaves Misiones
    // at its 1.
    EXPECT_EQ(Filas(*ed), QStringLiteral("902|0|1; 901|4.25|1; 905|1.5|1; 904|1|1; 903|3|1"));
    QStringList vistos;
    for (const SeamEvent& e : seam.events())
        vistos << e.what + QLatin1Char(':') + e.caption + QLatin1Char(':') + e.text + QLatin1Char(':') + e.value;
    // Each event reads "kind:caption:text:value". The delivery question has neither caption nor
    // value, hence the two colons before it and the one after. Rates are offered with a point and
    // two decimals, although the answer may use a comma.
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("message::") + kPreguntaMercaderia + QLatin1Char(':'),
                                   QStringLiteral("askText:Perc.IBB ARBA:Porcentaje:0.00"),
                                   QStringLiteral("askText:Perc.IBB AGIP - Válido hasta : 31-01-2027:Porcentaje:3.20"),
                                   QStringLiteral("askText:Perc.IBB Misiones:Porcentaje:1.00")}));
}
