// The mail accounts model on the real server: which accounts each mode
// lists, the default flag, a new account's lazy voucher settings and points
// of sale, the voucher groups' columns and the password's storage.
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/settings/Scrambler.h"
#include "printing/MailCuentas.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

using namespace trv;
using namespace trv::test;

namespace {

// Exercises the mail accounts model against a real database. Each test gets a fresh company schema
// with four extra accounts, connects the shared data module to a company and branch, and drives
// TMailCuentasABM through opening, editing and saving. Results are checked twice where it matters:
// in the model's own lists and in the rows read back by direct SQL. The data module must be
// connected before a model is opened or a query is run, and it is released after each test.
QStringList Direcciones(const TMailCuentasABM& m)
{
    QStringList l;
    for (const TRCuentaMail& c : m.Cuentas())
        l << c.CuentaMail;
    return l;
}

// Makes the account of that id current.
void Posicionar(TMailCuentasABM& m, int id)
{
    // Needs an opened list. The search goes by id because positions follow the address order and
    // shift with the accounts listed.
    for (int i = 0; i < m.Cuentas().size(); ++i)
        if (m.Cuentas()[i].IdCuentaMail == id)
            m.SetActual(i);
    // Fails with 0 when there is no current account at all, which keeps a missing id from passing
    // unnoticed.
    ASSERT_EQ(m.Cuenta() ? m.Cuenta()->IdCuentaMail : 0, id);
}

// Reads the tables without going through the model. Each row becomes one string with its fields
// joined by "|", and a NULL reads as an empty field, so whole results can be compared as lists.
QStringList Filas(const QString& sql)
{
    QStringList l;
    QSqlQuery q = DtMod->query(sql);
    while (q.next()) {
        QStringList f;
        for (int i = 0; i < q.record().count(); ++i)
            f << q.value(i).toString();
        l << f.join(QLatin1Char('|'));
    }
    return l;
}

class MailCuentas : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("mailctas"), true);
        // Accounts 10, 11 and 12 cover kinds 0, 2 and 1 in branch 1 of company 1. Number 12 has
        // state 22, the one a deletion leaves, and number 13 belongs to company 2, so neither may
        // appear in the lists of company 1.
        AdminSql(schema, QStringLiteral(
                             "INSERT INTO CuentasMail (Id_CuentaMail, Id_Entidad, Id_Sucursal, TipoCuenta, CuentaMail, "
                             "SMTP, Estado) VALUES (10, 1, 1, 0, 'b@ferre.test', 'smtp', 20), "
                             "(11, 1, 1, 2, 'a@ferre.test', 'smtp', 20), (12, 1, 1, 1, 'c@ferre.test', 'smtp', 22), "
                             "(13, 2, 3, 0, 'otra@gomez.test', 'smtp', 20)"));
        // The last two arguments are the company and the branch.
        ConnectModule(schema, 1, 1);
    }
    void TearDown() override { LiberarDataModule(); }
    QString schema;
};

TEST_F(MailCuentas, MapasDeColumnasContraLasTablas)
{
    // An empty text means that the column map and the real table agree; otherwise the text itself
    // tells what differs.
    EXPECT_EQ(DiferenciasConTabla(ColumnasCuentaMail()), QString());
    EXPECT_EQ(DiferenciasConTabla(ColumnasCuentaMailComps()), QString());
}

// Each mode lists the accounts of the active company and branch, ordered by address.
TEST_F(MailCuentas, CuentasPorModo)
{
    struct Caso {
        const char* nombre;
        bool modoABM;
        // The kind asked for. A picker adds kind 0 to it, so {2} lists kinds 0 and 2; the editor
        // ignores it.
        QSet<quint8> tipos;
        quint16 sucursal;
        // Whether Abrir() finds any account; false goes with an empty list.
        bool abre;
        QStringList cuentas;
        QString filtro;
    };
    const QList<Caso> casos{
        {"picker [1]: kinds 0 and 1",
         false,
         {1},
         1,
         true,
         {QStringLiteral("b@ferre.test"), QStringLiteral("ventas@ferrecentro.com.ar")},
         QStringLiteral("  AND(TipoCuenta IN(0, 1))")},
        {"picker [2]: kinds 0 and 2",
         false,
         {2},
         1,
         true,
         {QStringLiteral("a@ferre.test"), QStringLiteral("b@ferre.test")},
         QStringLiteral("  AND(TipoCuenta IN(0, 2))")},
        {"editor: every kind",
         true,
         {1},
         1,
         true,
         {QStringLiteral("a@ferre.test"), QStringLiteral("b@ferre.test"), QStringLiteral("ventas@ferrecentro.com.ar")},
         QStringLiteral("ORDER BY CuentaMail")},
        {"picker [2] with none in the branch", false, {2}, 2, false, {}, QStringLiteral("  AND(TipoCuenta IN(0, 2))")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Connected again for each case because the model takes its branch from the data module.
        // Branch 2 has an account, but of neither kind 0 nor kind 2, so the last picker opens
        // empty.
        ConnectModule(schema, 1, c.sucursal);
        TMailCuentasABM m(c.modoABM, c.tipos);
        EXPECT_EQ(m.Abrir(), c.abre);
        EXPECT_EQ(Direcciones(m), c.cuentas);
        // SqlCuentas() is a list of lines, so the expected filter must match one whole line,
        // spaces included.
        EXPECT_TRUE(m.SqlCuentas().contains(c.filtro)) << m.SqlCuentas().join(QLatin1Char('\n')).toStdString();
        // The editor's query must not mention the kind at all, while a picker's must.
        EXPECT_EQ(m.SqlCuentas().join(QLatin1Char('\n')).contains(QStringLiteral("TipoCuenta")), !c.modoABM);
    }
    EXPECT_EQ(TMailCuentasABM::MensajeSinCuentas(),
              QStringLiteral("No se encuentran cuentas E-Mail de sistema disponibles para la operación deseada."));
}

// Marking an account default unmarks every other of the company, in every branch.
TEST_F(MailCuentas, PredeterminadaUnaPorEmpresa)
{
    // Works from branch 2, whose list shows a single account, to prove that the unmarking reaches
    // accounts the list does not show.
    ConnectModule(schema, 1, 2);
    TMailCuentasABM m(true, {});
    ASSERT_TRUE(m.Abrir());
    ASSERT_EQ(Direcciones(m), QStringList{QStringLiteral("norte@ferrecentro.com.ar")});
    m.Editar();
    m.Edicion().CuentaDefault = true;
    EXPECT_FALSE(m.Grabar().has_value());
    // The query covers the whole table. Account 2 is now the default of its company, and account 4
    // keeps its mark because it belongs to another one.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Id_CuentaMail, CuentaDefault FROM CuentasMail ORDER BY Id_CuentaMail")),
              (QStringList{"1|0", "2|1", "3|0", "4|1", "10|0", "11|0", "12|0", "13|0"}));
}

// The defaults a save checks, in order; nothing is written on a refusal.
TEST_F(MailCuentas, GrabarRechazos)
{
    TMailCuentasABM m(true, {});
    ASSERT_TRUE(m.Abrir());
    struct Caso {
        QString cuenta, smtp, mensaje, campo;
    };
    // Each case breaks one rule and satisfies the other. The server name made of one blank counts
    // as missing.
    for (const Caso& c : {Caso{"", "smtp", "Debe especificar una cuenta.", "CuentaMail"},
                          Caso{"x@y.test", " ", "Debe especificar un servidor SMTP.", "SMTP"}}) {
        m.Editar();
        m.Edicion().CuentaMail = c.cuenta;
        m.Edicion().SMTP = c.smtp;
        // Grabar() returns an empty optional on success; on a refusal it returns the text and the
        // field it concerns.
        const auto r = m.Grabar();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->mensaje, c.mensaje);
        EXPECT_EQ(r->campo, c.campo);
        // A refusal leaves the edit open so that the user can correct it. The second pass
        // therefore calls Editar() with an edit already under way.
        EXPECT_TRUE(m.Editando());
    }
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT COUNT(*) FROM CuentasMail WHERE CuentaMail = 'x@y.test' OR CuentaMail IS NULL")),
        QStringList{"0"});
}

// Deleting marks the row and the list no longer shows it; the kind chosen in
// an edit brings its subject and message.
TEST_F(MailCuentas, EliminarYElegirTipo)
{
    TMailCuentasABM m(true, {});
    ASSERT_TRUE(m.Abrir());
    Posicionar(m, 10);
    m.Editar();
    m.ElegirTipo(2);
    EXPECT_EQ(m.Edicion().AsuntoDef, QStringLiteral("Resumen de cuenta"));
    EXPECT_EQ(m.Edicion().MensajeDef, QStringLiteral("Le enviamos su resumen de cuenta corriente."));
    // Kind 2 sends account statements and has no voucher settings, while kind 1 does.
    EXPECT_FALSE(m.ConComprobantes());
    m.ElegirTipo(1);
    EXPECT_TRUE(m.ConComprobantes());
    // Drops the kinds chosen above. Without this step the row read below could not show that the
    // deletion changes the state alone.
    m.Cancelar();
    m.Eliminar();
    EXPECT_EQ(Direcciones(m),
              (QStringList{QStringLiteral("a@ferre.test"), QStringLiteral("ventas@ferrecentro.com.ar")}));
    // State 22 marks the deletion, and the kind is still the original 0, so the cancelled edit
    // never reached the table.
    EXPECT_EQ(Filas(QStringLiteral("SELECT Estado, TipoCuenta FROM CuentasMail WHERE Id_CuentaMail = 10")),
              QStringList{"22|0"});
}

// A new account: its defaults, one settings row with the default message in
// its ten groups, one point-of-sale row per live point of sale of the company.
TEST_F(MailCuentas, NuevaCuentaYSusComprobantes)
{
    TMailCuentasABM m(true, {});
    ASSERT_TRUE(m.Abrir());
    m.Nuevo();
    ASSERT_TRUE(m.Editando());
    // Copied, so that the values checked here do not depend on what the model does with its
    // current account later on.
    const TRCuentaMail c = *m.Cuenta();
    EXPECT_EQ(c.IdEntidad, 1);
    EXPECT_EQ(c.IdSucursal, 1);
    EXPECT_EQ(c.POP3Port, 110);
    EXPECT_EQ(c.SMTPPort, 25);
    EXPECT_TRUE(c.ConAutenticacion);
    EXPECT_EQ(c.Organizacion, DtMod->MyTEntidades.value(QStringLiteral("NombreFantasia")).toString());
    EXPECT_EQ(c.PieMensajeDef, QStringLiteral("Cordialmente.\rCasa Central\rTel/Fax: 0351-4223344/"));
    const QString id = QString::number(c.IdCuentaMail);

    // Builds one condition per group, "column = default message", joined with AND. A count of 1
    // then means that a single row carries the message in each of the ten columns.
    QStringList mensajes;
    for (const GrupoComprobantesMail& g : GruposComprobantesMail())
        mensajes << g.colMensaje + QStringLiteral(" = ") + StrMySqlStr(MensajeComprobantesDefault());
    // Both values go in one arg() call, which replaces them in a single pass; a percent sign
    // followed by a digit in a message would not be taken for a placeholder.
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM CuentasMailComprobantes WHERE Id_CuentaMail = %1 AND %2")
                        .arg(id, mensajes.join(QStringLiteral(" AND ")))),
              QStringList{"1"});
    EXPECT_TRUE(MensajeComprobantesDefault().startsWith(QStringLiteral("Señor/es: @NOMBRECLIENTE\r\rLe informamos")));
    EXPECT_TRUE(MensajeComprobantesDefault().endsWith(QStringLiteral("para recibir mensajes.\r")));
    // Points of sale 1 (annulled, not deleted), 2 and 3 of company 1.
    EXPECT_EQ(m.TextoPtosVta(), QStringLiteral("0001; 0002; 0003; "));
    // The ids follow the same order as the text. Here the separator stands between the values,
    // whereas the text also ends with one.
    EXPECT_EQ(m.IdsPtosVta(), QStringLiteral("1 ,2 ,3"));

    // Table of point-of-sale steps and the list each leaves.
    struct Paso {
        const char* nombre;
        // Does the step on the model and returns what it reports; removing reports nothing, so its
        // step returns true by itself.
        std::function<bool(TMailCuentasABM&)> hacer;
        bool resultado;
        QString texto;
    };
    const QList<Paso> pasos{
        {"attaching one attached changes nothing", [](TMailCuentasABM& x) { return x.AgregarPtoVta(2); }, false,
         QStringLiteral("0001; 0002; 0003; ")},
        {"removing marks it deleted",
         [](TMailCuentasABM& x) {
             x.QuitarPtoVta(2);
             return true;
         },
         true, QStringLiteral("0001; 0003; ")},
        {"attached again", [](TMailCuentasABM& x) { return x.AgregarPtoVta(2); }, true,
         QStringLiteral("0001; 0003; 0002; ")},
    };
    // The steps build on each other and their order matters: point of sale 2 must be removed
    // before it can be attached again, and it then comes last in the list.
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.nombre);
        EXPECT_EQ(p.hacer(m), p.resultado);
        EXPECT_EQ(m.TextoPtosVta(), p.texto);
    }
    // Showing the account again makes nothing more.
    m.Refrescar();
    // The settings row is made when an account is shown without one, so showing this account a
    // second time must find the existing row and add none.
    m.SetActual(m.Actual());
    EXPECT_EQ(Filas(QStringLiteral("SELECT COUNT(*) FROM CuentasMailComprobantes WHERE Id_CuentaMail = %1").arg(id)),
              QStringList{"1"});
    // Three rows were made at first and the new attachment adds a fourth, since the removed one
    // stays with state 22. The comparison inside SUM gives 1 or 0 in MySQL, so it counts the
    // removed rows.
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT COUNT(*), SUM(p.Estado = 22) FROM CuentasMailCompPtosVtas p "
                             "JOIN CuentasMailComprobantes c USING (Id_CuentaMailComps) WHERE c.Id_CuentaMail = %1")
                  .arg(id)),
        QStringList{"4|1"});
}

// The ten groups' columns, the misspelt ones kept, written where they say.
TEST_F(MailCuentas, GruposDeComprobantes)
{
    // The column names are compared letter by letter with those of the database, so a "corrected"
    // spelling such as EnviaNotasDeDebitoAuto would break the saving. An empty seller column means
    // that the group has no such setting, as in the two order groups, 7 and 9.
    const auto& g = GruposComprobantesMail();
    struct Caso {
        int grupo;
        QString titulo, enviar, envia, autom, vendedor, pdf, mensaje;
    };
    const QList<Caso> casos{
        {0, "Facturas", "Enviar Facturas", "EnviaFacturas", "EnviaFacturasAuto", "EnviaFacturasAVendedor",
         "AdjuntaPDFFacturas", "MensajeFacturas"},
        {1, "Notas de Debito", "Enviar Notas de Debito", "EnviaNotasDeDebito", "EnviaNotasDeDeditoAuto",
         "EnviaNotasDeDeditoAVendedor", "AdjuntaPDFNotasDeDebito", "MensajeNotasDeDebito"},
        {6, "Recibos", "Enviar Recibos", "EnviaRecibos", "EnviaRecibosAuto", "EnviaRecibosAVendedor",
         "AdjuntaPDFRecibos", "MensajeRecibos"},
        {7, "Orden de Pago", "Enviar Orden de Pago", "EnviaOrdenDePago", "EnviaOrdenDePagoAuto", "",
         "AdjuntaPDFOrdenDePago", "MensajeOrdenDePago"},
        {9, "Orden de Compra", "Enviar Orden de Compra", "EnviaOrdenDeCompra", "EnviaOrdenDeCompraAuto", "",
         "AdjuntaPDFOrdenDeCompra", "MensajeOrdenDeCompra"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo);
        const GrupoComprobantesMail& x = g[size_t(c.grupo)];
        EXPECT_EQ((QStringList{x.titulo, x.enviar, x.colEnvia, x.colAuto, x.colVendedor, x.colPDF, x.colMensaje}),
                  (QStringList{c.titulo, c.enviar, c.envia, c.autom, c.vendedor, c.pdf, c.mensaje}));
    }

    TMailCuentasABM m(true, {});
    ASSERT_TRUE(m.Abrir());
    Posicionar(m, 1);
    // A reference to the copy being edited; the changes reach the table with GrabarComprobantes().
    TRCuentaMailComps& comps = m.ComprobantesEdicion();
    // Group 1 is the one with misspelt column names, so setting its two flags tries exactly those
    // columns.
    comps.Auto[1] = true;
    comps.AVendedor[1] = true;
    comps.Envia[9] = true;
    comps.Mensaje[9] = QStringLiteral("Orden de compra Nº 1");
    m.GrabarComprobantes();
    // EnviaFacturasAuto is read as well and must be 0, which shows that the flag of group 1 did
    // not land in the column of group 0.
    EXPECT_EQ(Filas(QStringLiteral("SELECT EnviaNotasDeDeditoAuto, EnviaNotasDeDeditoAVendedor, EnviaFacturasAuto, "
                                   "EnviaOrdenDeCompra, MensajeOrdenDeCompra FROM CuentasMailComprobantes "
                                   "WHERE Id_CuentaMail = 1")),
              QStringList{"1|1|0|1|Orden de compra Nº 1"});
    // After the save, the model's current settings show the change too, without opening the list
    // again.
    EXPECT_TRUE(m.Comprobantes().AVendedor[1]);
}

// The typed password is stored scrambled, must fit the column, and an empty
// answer keeps the stored one; the mail record gets it back in clear.
TEST_F(MailCuentas, ClaveTecleada)
{
    TMailCuentasABM m(true, {});
    ASSERT_TRUE(m.Abrir());
    Posicionar(m, 1);
    // Thirty characters, the longest password accepted; the next case adds one more.
    const QString treinta(30, QLatin1Char('k'));
    struct Caso {
        const char* nombre;
        QString tecleada;
        QString rechazo;
        // What the table must hold after the case, given in clear and scrambled for the
        // comparison.
        QString guardada; // in clear
    };
    // The cases run on the same account and depend on their order: the second and the third expect
    // the password stored by the first.
    const QList<Caso> casos{
        {"30 characters fit", treinta, {}, treinta},
        {"31 do not, and the stored one stays", QString(31, QLatin1Char('k')),
         QStringLiteral("La contraseña es demasiado larga: se admiten hasta 30 caracteres."), treinta},
        {"empty keeps it", QString(), {}, treinta},
        {"another", QStringLiteral("Ñandú-2024"), {}, QStringLiteral("Ñandú-2024")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        m.Editar();
        m.Edicion().CuentaMail = QStringLiteral("ventas@ferrecentro.com.ar");
        // Returns the reason for refusing the password, or an empty text when it is accepted or
        // left blank.
        EXPECT_EQ(m.SetUsuarioYClave(QStringLiteral("ventas"), c.tecleada), c.rechazo);
        // The save goes through even after a refused password: the other fields are written and
        // the stored password stays as it was.
        ASSERT_FALSE(m.Grabar().has_value());
        const QStringList fila = Filas(QStringLiteral("SELECT Usr, PassW FROM CuentasMail WHERE Id_CuentaMail = 1"));
        // The comparison works because scrambling the same text gives the same result each time.
        EXPECT_EQ(fila, QStringList{QStringLiteral("ventas|") + VxEncriptaStr(c.guardada)});
        EXPECT_FALSE(fila.first().contains(c.guardada));
        // Follows the way back: InicRMail fills the mail record from account 1 and must return the
        // typed text, including "Ñ" and "ú".
        TRMail r;
        ASSERT_TRUE(InicRMail(1, r));
        EXPECT_EQ(r.PassW, c.guardada);
    }
}

} // namespace
