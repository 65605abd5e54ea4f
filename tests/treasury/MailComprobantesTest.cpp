// E-mailing vouchers and statements on the real server and the local SMTP
// sink: the voucher groups of an account, the placeholders, the recipient
// rules, the account of the active branch, the log row of every voucher mail
// handed to the transport, the files removed on every path, and the
// statement's mail with its edited message.
#include "ImpresionPrueba.h"
#include "PruebaCobrosPagos.h"

#include "core/data/DataModule.h"
#include "core/data/Usuarios.h"
#include "core/text/Decimal.h"
#include "core/text/Fechas.h"
#include "printing/TrvMail.h"
#include "support/ColumnasTabla.h"
#include "support/QStringPrint.h"
#include "support/SmtpSumidero.h"
#include "support/TestDb.h"
#include "treasury/ImpresionCobrosPagos.h"
#include "treasury/MailComprobantes.h"
#include "vouchers/ComandosInspector.h"
#include "vouchers/TComprobantes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// One sink serves the whole suite, while each test gets its own fixture, folders and answers. The
// handlers in P write what they were asked into the fixture's lists and answer from its fields, so
// a test sets the fields, sends, and then reads the lists, the sink's sessions, the log table and
// the folders.
class MailComprobantes : public PruebaCobrosPagos {
public:
    MailComprobantes() : PruebaCobrosPagos(QStringLiteral("mailcomp")) {}

    // The sessions of earlier tests stay in the sink, which is why the tests count from m_antes
    // and not from zero.
    static void SetUpTestSuite() { s_sumidero = std::make_unique<SmtpSumidero>(); }
    static void TearDownTestSuite() { s_sumidero.reset(); }

    void SetUp() override
    {
        PruebaCobrosPagos::SetUp();
        ASSERT_TRUE(s_sumidero->enMarcha());
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(tmp.isValid());
        // Temporary files of the sends go to a folder of the test's own.
        m_tmpAntes = qgetenv("TMPDIR");
        // Qt takes its temporary folder from TMPDIR on Unix, so this has to be set before a send
        // for PdfsSueltos to find what the send leaves behind. The folder itself was created with
        // the fixture, before the change.
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        qputenv("TRV_CERTIFICADOSCA", QFile::encodeName(s_sumidero->ca()));
        // The expected texts have a decimal comma, as in "1000,00", and must not depend on the
        // locale of the machine.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
        InstalarImpresionCobrosPagos(PreguntasImpresionPrueba());
        Preparar();
    }
    // The account, its voucher settings and the customer's address as each
    // case starts.
    void Preparar()
    {
        // Undoes a refusal set by an earlier case, which would otherwise make the next sends fail
        // too.
        s_sumidero->modo({});
        // Sessions up to here belong to others; Nuevas returns those that follow.
        m_antes = s_sumidero->cuantasSesiones();
        avisos.clear();
        preguntasMail.clear();
        // The other answers (editar, cuentaElegida, emailElegido, tipeados) and cuentasPedidas are
        // not reset here; a test that changes them midway clears them itself.
        confirmar = true;
        // The branch's only account sends through the sink, without login.
        Exec(QStringLiteral("UPDATE CuentasMail SET SMTP = '127.0.0.1', SMTPPort = %1, ConAutenticacion = 0, "
                            "UrlLogo = NULL, AsuntoDef = 'Comprobante @COMPROBANTE por @TOTALCOMPROBANTE' "
                            "WHERE Id_CuentaMail = 1")
                 .arg(s_sumidero->puerto()));
        // With both tables emptied, the single settings row below is the one in force and any log
        // row found later comes from this case.
        Exec(QStringLiteral("DELETE FROM CuentasMailComprobantes"));
        Exec(QStringLiteral("DELETE FROM CuentasMailLogs"));
        // Receipts are enabled but not automatic, so a send asks for confirmation first.
        Exec(QStringLiteral("INSERT INTO CuentasMailComprobantes (Id_CuentaMail, EnviaRecibos, EnviaRecibosAuto, "
                            "MensajeRecibos) VALUES (1, 1, 0, 'Señores @NOMBRECLIENTE: su @COMPROBANTE de "
                            "@TOTALCOMPROBANTE, condición @CONDICIONDEPAGO.')"));
        // With a single address on file there is nothing to pick, so the confirmation is the one
        // question of a plain send.
        Exec(QStringLiteral("UPDATE Empresas SET EMail = 'compras@corralon.test', EMail2 = NULL, EMailCC = NULL "
                            "WHERE Id_Empresa = %1")
                 .arg(kCliente));
        // The handlers read the fields when they are called, so a test may still change confirmar
        // or tipeados after this.
        P = PreguntasMailPrueba();
    }
    void TearDown() override
    {
        qunsetenv("TRV_CERTIFICADOSCA");
        // A variable that was not set before is removed again, not left as an empty one.
        if (m_tmpAntes.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpAntes);
        ImpresoresComprobantes() = {};
        // The handlers installed by a test point to this fixture; left in place, they would be
        // called after it is destroyed.
        SetPreguntasMail({});
        PruebaCobrosPagos::TearDown();
    }

    TPreguntasMail PreguntasMailPrueba()
    {
        TPreguntasMail p;
        // Copies the printing answers into the base part alone. It goes first so that the handlers
        // set below stand, even where the base has one of the same name.
        static_cast<TPreguntasImpresion&>(p) = PreguntasImpresionPrueba();
        p.Avisar = [this](const TMensajePantalla& m) { avisos << m.Texto; };
        p.Confirmar = [this](const QString& q) {
            preguntasMail << q;
            return confirmar;
        };
        // The account types asked for are kept so that a test can check them, or check that the
        // picker was not reached.
        p.ElegirCuenta = [this](const QSet<quint8>& tipos) {
            cuentasPedidas << tipos;
            return cuentaElegida;
        };
        // nullopt is the dialog left without an answer, while an empty string in tipeados is an
        // answer accepted with nothing typed. Answers are used up in order, one for each question.
        p.PedirEmail = [this](const QString& t) -> std::optional<QString> {
            preguntasMail << t;
            if (tipeados.isEmpty())
                return std::nullopt;
            return tipeados.takeFirst();
        };
        // The answer is the number of the address column, 2 for EMail2; 0 means the picker was
        // left.
        p.ElegirEmail = [this](const QString& t, qint32) {
            preguntasMail << t;
            return emailElegido;
        };
        // The proposed text is kept before the line is added, so a test can check the proposal and
        // the edited message separately. The text is changed even when editar is false and the
        // message counts as cancelled.
        p.EditarMensaje = [this](const QString& t, QString& texto) {
            preguntasMail << t;
            mensajePropuesto = texto;
            texto += QStringLiteral("\nSaludos, Administración.");
            return editar;
        };
        return p;
    }

    // A receipt to the customer, printed by the receipt's own form.
    TRComprobante Recibo()
    {
        // Saved first because the identifier and the point of sale used below come from the saved
        // voucher. The payment condition goes to the row alone; the returned struct is not read
        // again.
        TRComprobante r =
            ComprobanteGuardado(90, 1000, kCliente, 'P', 1, QStringLiteral("Cobranza"), EncodeDate(2026, 12, 10));
        Exec(QStringLiteral("UPDATE Comprobantes SET Id_CondicionPago = 2 WHERE Id_Comprobante = %1")
                 .arg(r.IdComprobante));
        // The PDF is written under dir, one of the two folders that PdfsSueltos searches.
        PtoVtaImprimePDF(r.IdPtoVta, dir.path() + QStringLiteral("/@NROCOMPROBANTE.pdf"), {90});
        return r;
    }

    // The sessions received since m_antes was last set, oldest first.
    QJsonArray Nuevas() const
    {
        const QJsonArray todas = s_sumidero->sesiones();
        QJsonArray r;
        for (int i = m_antes; i < todas.size(); ++i)
            r.append(todas[i]);
        return r;
    }
    // Each row becomes one text with NULL spelled out, which keeps the positions fixed: EnviadoOK
    // is the fourth part. The time cannot be foreseen, so the last part is just 1 when FechaHora
    // is filled.
    static QStringList Logs()
    {
        QStringList c;
        for (const char* col : {"Id_Entidad", "Id_CuentaMail", "TipoCuenta", "EnviadoOK", "Id_Empresa",
                                "Id_Comprobante", "EMailEmisor", "EMail1", "EMailCC", "EMailCO", "Id_Usuario"})
            c << QStringLiteral("IFNULL(%1, 'NULL')").arg(QLatin1String(col));
        return Filas(QStringLiteral("SELECT CONCAT_WS('|', %1, FechaHora IS NOT NULL) FROM CuentasMailLogs "
                                    "ORDER BY Id_CuentaMailLog")
                         .arg(c.join(QStringLiteral(", "))));
    }
    // The PDF files left under the system's temporary folder and ours.
    QStringList PdfsSueltos() const
    {
        // Both folders are searched with their subfolders, so a test expecting an empty list
        // covers the printed PDF and the temporary copies alike.
        QStringList r;
        for (const QString& raiz : {tmp.path(), dir.path()}) {
            QDirIterator it(raiz, {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                r << it.next();
        }
        return r;
    }

    static inline std::unique_ptr<SmtpSumidero> s_sumidero;
    int m_antes = 0;
    // TMPDIR as it was before the test, for TearDown to put back.
    QByteArray m_tmpAntes;
    QTemporaryDir dir, tmp;
    TPreguntasMail P;
    QStringList avisos, preguntasMail, tipeados;
    QList<QSet<quint8>> cuentasPedidas;
    bool confirmar = true;
    bool editar = true;
    int cuentaElegida = 0;
    quint8 emailElegido = 0;
    // The message as the program proposed it, without the line that the handler adds.
    QString mensajePropuesto;
};

} // namespace

// ---- groups, placeholders, log map ---------------------------------------------

TEST_F(MailComprobantes, GrupoDelTipoYUltimoGrupoQueLoTiene)
{
    // The three rows of flags differ from one another, so a value taken from the wrong array or
    // group shows. Type 22 is in group 5, where Envia is true, Auto false and AVendedor true; type
    // 6 is in group 4, with false, true and false.
    TRCuentaMailComps c;
    c.Envia = {true, false, false, false, false, true, true, false, false, false};
    c.Auto = {false, true, false, false, true, false, true, true, false, false};
    c.AVendedor = {true, false, true, false, false, true, false, false, false, false};
    // A message that carries its group's number tells which group a rule was taken from.
    for (int g = 0; g < kGruposComprobantesMail; ++g)
        c.Mensaje[size_t(g)] = QStringLiteral("m%1").arg(g);
    struct Caso {
        quint16 tipo;
        bool envia, automatico, vendedor;
        const char* mensaje;
    };
    const Caso casos[] = {
        {22, true, false, true, "m5"},   // quote: Presupuestos
        {6, false, true, false, "m4"},   // order: Pedidos
        {5, false, true, false, "m7"},   // payment order: no copy column
        {10, false, false, false, "m9"}, // purchase order
        {90, true, true, false, "m6"},   // receipt
        {250, false, false, false, ""},  // in no group
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tipo);
        const TReglaMailComprobante r = ReglaMailComprobante(c, k.tipo);
        EXPECT_EQ(r.envia, k.envia);
        EXPECT_EQ(r.automatico, k.automatico);
        EXPECT_EQ(r.aVendedor, k.vendedor);
        EXPECT_EQ(r.mensaje, QString::fromLatin1(k.mensaje));
    }
    // A type of two groups: sent when either sends; flags and message of the last.
    for (quint16 t = 1; t < 250; ++t) {
        // The expected rule is worked out here from GrupoMailTieneTipo alone. A type in groups 0
        // and 1 would be sent, because Envia[0] is true, but with the message "m1" of the last
        // group.
        int grupos = 0, ultimo = -1;
        bool envia = false;
        for (int g = 0; g < kGruposComprobantesMail; ++g)
            if (GrupoMailTieneTipo(g, t)) {
                ++grupos;
                ultimo = g;
                envia = envia || c.Envia[size_t(g)];
            }
        // Types of one group or none follow the plain rule, which the table above samples.
        if (grupos < 2)
            continue;
        SCOPED_TRACE(t);
        const TReglaMailComprobante r = ReglaMailComprobante(c, t);
        EXPECT_EQ(r.grupo, ultimo);
        EXPECT_EQ(r.envia, envia);
        EXPECT_EQ(r.mensaje, c.Mensaje[size_t(ultimo)]);
    }
}

TEST_F(MailComprobantes, MarcadoresEnSuOrden)
{
    TDatosMarcadoresMail d;
    d.fechaActual = QStringLiteral("17/12/2026");
    d.nombreEmisor = QStringLiteral("Ferretería del Centro S.A.");
    d.cuitEmisor = QStringLiteral("30-71111111-8");
    // The ampersand and the angle brackets are there to show where the name is escaped: in the
    // body but not in the subject.
    d.nombreCliente = QStringLiteral("Pérez & <Hijos>");
    d.codigoCliente = QStringLiteral("PX1");
    d.comprobante = QStringLiteral("Recibo X 0003-00000012");
    d.nroComprobante = QStringLiteral("0003-00000012");
    d.totalComprobante = QStringLiteral("1000,50");
    d.condicionDePago = QStringLiteral("Cuenta Corriente 30 días");
    int saldos = 0;
    // The balance comes from a function and not a ready value, and the counter shows that it is
    // asked for just when the text mentions it.
    d.saldoCtaCte = [&saldos] {
        ++saldos;
        return QStringLiteral("250,00");
    };
    struct Caso {
        const char* texto;
        bool asunto;
        const char* esperado;
        int saldos;
    };
    // Placeholders are case-sensitive, so @nrocomprobante stays as typed. The lowercase balance
    // one also stays, yet it still costs one call of the function. In a subject the name goes in
    // unescaped and @TOTALCOMPROBANTE is left as it is.
    const Caso casos[] = {
        {"Sr. @NOMBRECLIENTE (@CODIGOCLIENTE)", false, "Sr. Pérez &amp; &lt;Hijos&gt; (PX1)", 0},
        {"Sr. @NOMBRECLIENTE", true, "Sr. Pérez & <Hijos>", 0},
        {"@COMPROBANTE por @TOTALCOMPROBANTE", false, "Recibo X 0003-00000012 por 1000,50", 0},
        {"@COMPROBANTE por @TOTALCOMPROBANTE", true, "Recibo X 0003-00000012 por @TOTALCOMPROBANTE", 0},
        {"@NROCOMPROBANTE @nrocomprobante", false, "0003-00000012 @nrocomprobante", 0},
        {"Saldo @SALDOCTACTECLIENTE", false, "Saldo 250,00", 1},
        {"Saldo @saldoctactecliente", false, "Saldo @saldoctactecliente", 1},
        {"Condición: @CONDICIONDEPAGO", false, "Condición: Cuenta Corriente 30 días", 0},
        {"@NOMBREEMISOR @CUITEMISOR @FECHAACTUAL", true, "Ferretería del Centro S.A. 30-71111111-8 17/12/2026", 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.texto);
        saldos = 0;
        EXPECT_EQ(ReemplazarMarcadoresMail(QString::fromUtf8(k.texto), d, k.asunto), QString::fromUtf8(k.esperado));
        EXPECT_EQ(saldos, k.saldos);
    }
    // The subject is cut to 200 characters.
    d.nombreCliente = QString(190, QLatin1Char('N'));
    // The cut comes after the replacement: the pattern has 32 characters, while the finished text
    // would have 5 + 190 + 1 + 22 = 218.
    EXPECT_EQ(ReemplazarMarcadoresMail(QStringLiteral("Para @NOMBRECLIENTE @COMPROBANTE"), d, true).size(), 200);
}

TEST_F(MailComprobantes, MapaDelRegistroDeEnviosContraLaTabla)
{
    // An empty text means that the columns mapped in the program and those of the table agree.
    EXPECT_EQ(DiferenciasConTabla(ColumnasCuentaMailLog()), QString());
    TRMail m;
    m.IdCuentaMail = 1;
    m.IdEntidad = 1;
    m.TCuentaMail = 0;
    m.Emisor = QStringLiteral("ventas@ferrecentro.com.ar");
    m.MailDestinatario = QStringLiteral("o'brien@cliente.test");
    // The zero account type and the zero entity number end as NULL, but a failed send is stored as
    // 0, so that it can be told from an unknown result.
    AddEmailLog(m, 0, 77, false);
    // 0 and empty are NULL; the quote goes through the literal builder (as ´).
    EXPECT_EQ(Logs(), QStringList{QStringLiteral(
                          "1|1|NULL|0|NULL|77|ventas@ferrecentro.com.ar|o´brien@cliente.test|NULL|NULL|1|1")});
}

// ---- recipient -----------------------------------------------------------------------

TEST_F(MailComprobantes, ReglasDelDestinatario)
{
    // The expected message is compared by its beginning and against the first one shown, because a
    // case may raise several.
    struct Caso {
        const char* nombre;
        const char *email, *email2, *emailcc;
        QStringList tipeados;
        quint8 elegido;
        const char* destino; // nullptr: none
        const char* aviso;
        // Counts picks and typed addresses together, since both handlers add to preguntasMail.
        int preguntas;
    };
    // A form of "preguntar" or "pregunta" in EMail, in any of the letter cases used here, makes
    // the program ask for an address and pass over EMail2. In the last case the first answer holds
    // two addresses and the second a line break followed by another header; both are turned down
    // and asked again, so the third is taken after 3 questions.
    const QList<Caso> casos{
        {"one address", "a@corralon.test", nullptr, nullptr, {}, 0, "a@corralon.test", nullptr, 0},
        {"only the second", "", "b@corralon.test", nullptr, {}, 0, "b@corralon.test", nullptr, 0},
        {"two: picked", "a@corralon.test", "b@corralon.test", nullptr, {}, 2, "b@corralon.test", nullptr, 1},
        {"two: picker left", "a@corralon.test", "b@corralon.test", nullptr, {}, 0, nullptr, nullptr, 1},
        {"none", nullptr, nullptr, nullptr, {}, 0, nullptr, "No ha establecido EMail para CORRALON", 0},
        {"asks", "Preguntar", "b@corralon.test", nullptr, {QStringLiteral("t@x.test")}, 0, "t@x.test", nullptr, 1},
        {"asks: empty",
         "PREGUNTA",
         nullptr,
         nullptr,
         {QString()},
         0,
         nullptr,
         "No ha establecido EMail para CORRALON",
         1},
        {"asks: invalid then valid",
         "preguntar",
         nullptr,
         nullptr,
         {QStringLiteral("a@x.test, b@y.test"), QStringLiteral("a@x.test\r\nBcc: c@z.test"),
          QStringLiteral("ok@x.test")},
         0,
         "ok@x.test",
         "Dirección de E-Mail inválida",
         3},
    };
    // nullptr gives NULL and "" an empty text, so the cases cover an address column of either
    // kind.
    auto lit = [](const char* s) {
        return s ? QStringLiteral("'%1'").arg(QString::fromUtf8(s)) : QStringLiteral("NULL");
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Exec(QStringLiteral("UPDATE Empresas SET EMail = %1, EMail2 = %2, EMailCC = %3 WHERE Id_Empresa = %4")
                 .arg(lit(k.email), lit(k.email2), lit(k.emailcc))
                 .arg(kCliente));
        // The handlers only append, so what the previous case left has to go before the next one
        // is counted.
        avisos.clear();
        preguntasMail.clear();
        tipeados = k.tipeados;
        emailElegido = k.elegido;
        const std::optional<QString> d = DestinatarioMail(kCliente, QStringLiteral("CORRALON"), P);
        // Whether there is a recipient is checked by itself first; the value is read just when
        // both sides have one.
        EXPECT_EQ(d.has_value(), k.destino != nullptr);
        if (d && k.destino) {
            EXPECT_EQ(*d, QString::fromUtf8(k.destino));
        }
        if (k.aviso) {
            EXPECT_TRUE(!avisos.isEmpty() && avisos.first().startsWith(QString::fromUtf8(k.aviso)))
                << avisos.join('/').toStdString();
        } else {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join('/').toStdString();
        }
        EXPECT_EQ(preguntasMail.size(), k.preguntas) << preguntasMail.join('/').toStdString();
    }
    // The picker lists each address once, with its column's index.
    Exec(QStringLiteral("UPDATE Empresas SET EMail = 'a@c.test', EMail2 = 'a@c.test', EMailCC = 'z@c.test' "
                        "WHERE Id_Empresa = %1")
             .arg(kCliente));
    // The repeated EMail2 is dropped but the numbering is not closed up: the second item has index
    // 3, for EMailCC, which is the number a picker has to return.
    const QList<TEmailEmpresa> l = EmailsEmpresa(kCliente);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].direccion, QStringLiteral("a@c.test"));
    EXPECT_EQ(l[0].indice, 1);
    EXPECT_EQ(l[1].direccion, QStringLiteral("z@c.test"));
    EXPECT_EQ(l[1].indice, 3);
}

// ---- the voucher mail --------------------------------------------------------------------

// The inspector's "Enviar por EMail" through the program's provider: the
// receipt's PDF attached, the placeholders replaced (the name escaped, the
// payment condition), one log row, no file left.
TEST_F(MailComprobantes, ComprobanteLlegaConSuPdfYDejaUnRegistro)
{
    TRComprobante r = Recibo();
    // Changed in the struct alone, so the name in the mail shows that it comes from the voucher
    // passed and not from the row.
    r.NombreEmpresa = QStringLiteral("Pérez & <Hijos>");
    // The provider's call takes no questions as an argument, so they have to be installed before
    // it.
    SetPreguntasMail(P);
    ProveedorImpresion().EnviarComprobanteXMail(r);
    // ASSERT and not EXPECT, here and for the other lists, because the lines that follow index
    // into them.
    ASSERT_EQ(avisos.size(), 1) << avisos.join('/').toStdString();
    EXPECT_EQ(avisos[0], QStringLiteral("Se ha enviado EMail a compras@corralon.test"));
    // One question is the confirmation: the group is not automatic and the customer has a single
    // address.
    ASSERT_EQ(preguntasMail.size(), 1);
    EXPECT_TRUE(preguntasMail[0].startsWith(QStringLiteral("Desea enviar ")));
    EXPECT_TRUE(preguntasMail[0].endsWith(QStringLiteral(" a compras@corralon.test?")));
    const QJsonArray s = Nuevas();
    ASSERT_EQ(s.size(), 1);
    const QJsonObject o = s[0].toObject();
    EXPECT_TRUE(o.value(QStringLiteral("aceptado")).toBool());
    const QString html = o.value(QStringLiteral("html")).toString();
    EXPECT_TRUE(html.contains(QStringLiteral("Señores Pérez &amp; &lt;Hijos&gt;: su "))) << html.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("condición Cuenta Corriente 30 días."))) << html.toStdString();
    // The comma after the amount belongs to the message of Preparar; the one inside it is the
    // decimal comma.
    EXPECT_TRUE(html.contains(QStringLiteral(" de 1000,00,"))) << html.toStdString();
    const QString asunto = o[QStringLiteral("cabeceras")][QStringLiteral("Subject")].toString();
    // The account's default subject includes the total, which is not replaced in subjects, so the
    // placeholder itself arrives.
    EXPECT_TRUE(asunto.endsWith(QStringLiteral(" por @TOTALCOMPROBANTE"))) << asunto.toStdString();
    const QJsonArray adj = o.value(QStringLiteral("adjuntos")).toArray();
    ASSERT_EQ(adj.size(), 1);
    EXPECT_TRUE(adj[0][QStringLiteral("nombre")].toString().endsWith(QStringLiteral(".pdf")));
    // A PDF file begins with these characters, so the attachment is a real document and not an
    // empty or broken file.
    EXPECT_TRUE(adj[0][QStringLiteral("datos")].toString().startsWith(QStringLiteral("%PDF")));
    // Read in the order of Logs: entity 1, account 1, type 1, sent 1, then the customer, the
    // voucher, the sender, the recipient and the copy address.
    EXPECT_EQ(Logs(), QStringList{QStringLiteral("1|1|1|1|%1|%2|ventas@ferrecentro.com.ar|compras@corralon.test|"
                                                 "administracion@ferrecentro.com.ar|NULL|1|1")
                                      .arg(kCliente)
                                      .arg(r.IdComprobante)});
    EXPECT_EQ(PdfsSueltos(), QStringList());
}

TEST_F(MailComprobantes, FinalesSinEnvioYEnvioFallido)
{
    // One receipt serves all the cases, since Preparar resets the mail settings and leaves
    // vouchers alone.
    const TRComprobante r = Recibo();
    struct Caso {
        const char* nombre;
        // Takes the fixture as an argument because the lambdas of the table capture nothing.
        std::function<void(MailComprobantes&)> preparar;
        const char* aviso; // the first message, nullptr: none
        int sesiones;
        // Also gives the expected return value: true for "1", false for "0" and for no row.
        const char* log; // EnviadoOK of the log row, nullptr: none
    };
    const QList<Caso> casos{
        {"declined", [](MailComprobantes& t) { t.confirmar = false; }, nullptr, 0, nullptr},
        {"automatic group",
         [](MailComprobantes&) { Exec(QStringLiteral("UPDATE CuentasMailComprobantes SET EnviaRecibosAuto = 1")); },
         nullptr, 1, "1"},
        {"sink refuses",
         [](MailComprobantes&) {
             // 550 is SMTP's permanent refusal, given here to the recipient. The session did take
             // place, so one is counted and the attempt is logged as not sent.
             s_sumidero->modo({{QStringLiteral("rechazar"), QJsonObject{{QStringLiteral("RCPT"), 550}}}});
         },
         "Imposible enviar EMail a compras@corralon.test", 1, "0"},
        {"group not sent",
         [](MailComprobantes&) { Exec(QStringLiteral("UPDATE CuentasMailComprobantes SET EnviaRecibos = 0")); },
         "La cuenta ventas@ferrecentro.com.ar no se encuentra habilitada para el envio de este tipo de Comprobantes.",
         0, nullptr},
        {"no voucher settings", [](MailComprobantes&) { Exec(QStringLiteral("DELETE FROM CuentasMailComprobantes")); },
         "La cuenta ventas@ferrecentro.com.ar no se encuentra habilitada para el envio de este tipo de Comprobantes.",
         0, nullptr},
        {"only account of another branch",
         [](MailComprobantes&) {
             // Preparar does not set the branch, so the end of the loop puts it back.
             Exec(QStringLiteral("UPDATE CuentasMail SET Id_Sucursal = 2 WHERE Id_CuentaMail = 1"));
         },
         "No se encuentran Cuentas de Envio.", 0, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // The common state goes first; the other way round it would undo what the case has just
        // set.
        Preparar();
        k.preparar(*this);
        const bool ok = EnviarComprobanteXMail(false, r, false, P);
        EXPECT_EQ(ok, k.log && QString::fromLatin1(k.log) == QStringLiteral("1"));
        if (k.aviso) {
            EXPECT_TRUE(!avisos.isEmpty() && avisos.last().endsWith(QString::fromUtf8(k.aviso)))
                << avisos.join('/').toStdString();
        } else {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join('/').toStdString();
        }
        EXPECT_EQ(Nuevas().size(), k.sesiones);
        const QStringList logs = Logs();
        if (k.log) {
            ASSERT_EQ(logs.size(), 1);
            // The fourth part of the log text, counted from 0, is EnviadoOK.
            EXPECT_EQ(logs[0].section(QLatin1Char('|'), 3, 3), QString::fromLatin1(k.log));
        } else {
            EXPECT_TRUE(logs.isEmpty()) << logs.join('/').toStdString();
        }
        // Checked for refusals and cancellations as well as for the mail that was sent.
        EXPECT_EQ(PdfsSueltos(), QStringList());
        Exec(QStringLiteral("UPDATE CuentasMail SET Id_Sucursal = 1 WHERE Id_CuentaMail = 1"));
    }
}

// ---- the statement -------------------------------------------------------------------

TEST_F(MailComprobantes, EstadoDeCuentaConElMensajeEditadoYSinRegistro)
{
    ReporteQr qr;
    // A report with a single column is enough, because the test looks at the mail and not at what
    // the PDF contains.
    ArmarListadoQr(qr, QStringLiteral("Cuenta Corriente"), {{QStringLiteral("Dato"), QStringLiteral("Dato"), 0}},
                   nullptr);
    TREmpresa e = Empresa(kCliente);
    // The slash and the two dots would name another folder if they went into the file name
    // unchanged.
    e.Nombre = QStringLiteral("Pérez / ../Hijos");
    cuentaElegida = 1;
    // The result is false even though the mail goes out, so the test tells success from the
    // message shown and the session received.
    EXPECT_FALSE(EnviarCuentaCorriente(qr, e, EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30), P));
    ASSERT_EQ(cuentasPedidas.size(), 1);
    // The account is asked for among those of type 2 alone.
    EXPECT_EQ(cuentasPedidas[0], QSet<quint8>{2});
    EXPECT_TRUE(mensajePropuesto.endsWith(QStringLiteral("Período : 01/11/2026 al 30/11/2026")))
        << mensajePropuesto.toStdString();
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Se ha enviado el informe por E-Mail a compras@corralon.test")});
    const QJsonArray s = Nuevas();
    ASSERT_EQ(s.size(), 1);
    const QJsonObject o = s[0].toObject();
    EXPECT_EQ(o[QStringLiteral("cabeceras")][QStringLiteral("Subject")].toString(),
              QStringLiteral("Informe de Cuenta Corriente"));
    // The line was added by the handler, so finding it shows that the edited text is sent and not
    // the proposed one.
    EXPECT_TRUE(o.value(QStringLiteral("html")).toString().contains(QStringLiteral("Saludos, Administración.")));
    const QJsonArray adj = o.value(QStringLiteral("adjuntos")).toArray();
    ASSERT_EQ(adj.size(), 1);
    const QString nombre = adj[0][QStringLiteral("nombre")].toString();
    EXPECT_TRUE(nombre.startsWith(QStringLiteral("Cuenta de "))) << nombre.toStdString();
    // The closing date appears with dashes in the file name, whereas the message writes it with
    // slashes.
    EXPECT_TRUE(nombre.endsWith(QStringLiteral(" al 30-11-2026.pdf"))) << nombre.toStdString();
    EXPECT_FALSE(nombre.contains(QLatin1Char('/')));
    // Unlike a voucher's mail, the statement's leaves no row in the log.
    EXPECT_TRUE(Logs().isEmpty());
    EXPECT_EQ(PdfsSueltos(), QStringList());

    // Cancelling the message sends nothing and leaves no file.
    avisos.clear();
    editar = false;
    // Moved past the mail just sent, which would otherwise count as a new session below.
    m_antes = s_sumidero->cuantasSesiones();
    EnviarCuentaCorriente(qr, e, EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30), P);
    EXPECT_TRUE(avisos.isEmpty());
    EXPECT_EQ(Nuevas().size(), 0);
    EXPECT_EQ(PdfsSueltos(), QStringList());

    // No address: told before any picker.
    cuentasPedidas.clear();
    // Emptied in the struct alone while the row keeps its address, so the notice shows that the
    // entity passed is the one looked at.
    e.EMail = QString();
    EnviarCuentaCorriente(qr, e, EncodeDate(2026, 11, 1), EncodeDate(2026, 11, 30), P);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("No ha establecido EMail para Pérez / ../Hijos")});
    EXPECT_TRUE(cuentasPedidas.isEmpty());
}

// The save's mail follows the action of the user's lists: listed, and
// granted to the user (the grant's switch enables it).
TEST_F(MailComprobantes, AccionDelMailSegunElUsuario)
{
    EXPECT_FALSE(MailComprobantesActivo()); // listed, granted to nobody
    // Both users have the action listed, but Activo is 1 for the first and 0 for the second, which
    // separates being listed from being granted.
    Exec(QStringLiteral("INSERT INTO UsuariosALists (Id_Usuario, Usuario, EsSistema, Id_AList, ActionListName, "
                        "Activo, Estado) VALUES (1, 'admin', 'All', 875, 'ActMailEnviarComprobantes', 1, 20), "
                        "(2, 'mlopez', 'All', 875, 'ActMailEnviarComprobantes', 0, 20)"));
    // The grants are read once per connection.
    LiberarDataModule();
    // The new connection comes after the insert, so its first reading of the grants finds the two
    // rows.
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    EXPECT_TRUE(MailComprobantesActivo());
    SetUsuarioActivoById(2);
    EXPECT_FALSE(MailComprobantesActivo());
    // Puts user 1 back as the active one, as it was when the connection was opened.
    SetUsuarioActivoById(1);
}
