// Journal entries on the real server: the save of a new entry and the change
// of an existing one (numbers, forced failures, several workstations), the
// editor's rules over its lines and totals, and the automatic entries of
// sales, purchases, collections and payment orders.
//
// Demo company 1 with its chart and assignments (see ContabTest.cpp); the
// fixture adds a services sales account (29), articles 901 to 904 (901 and
// 903 sold to account 24, 902 to 29, 904 without assignment), the
// assignment of the VAT withholding of payments and, per case, the vouchers
// (ids from 9001) with their lines, or the invoice editor's work rows that
// the generation of a voucher turns into one.
#include "accounting/Asientos.h"
#include "accounting/AsientosAutomaticos.h"
#include "accounting/Contab.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/data/Divisas.h"
#include "core/text/ImporteExacto.h"
#include "core/text/SqlTexto.h"
#include "support/ProveedoresPrueba.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "entities/Empresas.h"
#include "invoicing/GeneracionComprobante.h"
#include "invoicing/TiposFacturador.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesConsultas.h"
#include "vouchers/ComprobantesLectura.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace trv;
using namespace trv::test;

namespace {

// Plays the user in front of the screen: p.Avisar keeps each message text, p.Confirmar keeps each
// question and answers with the present value of responde, so a test can change the answer between
// two calls. The lambdas hold this, so a copied object would go on writing to the one it was
// copied from.
struct Avisos {
    QStringList textos;
    QStringList preguntas;
    bool responde = true;
    TPreguntasPantalla p;
    Avisos()
    {
        p.Avisar = [this](const TMensajePantalla& m) { textos << m.Texto; };
        p.Confirmar = [this](const QString& q) {
            preguntas << q;
            return responde;
        };
    }
};

// A line as expected: account, debit, credit.
struct L {
    qint32 cta;
    double debe;
    double haber;
    bool operator==(const L&) const = default;
};

std::ostream& operator<<(std::ostream& os, const L& l)
{
    return os << "(" << l.cta << ", " << l.debe << ", " << l.haber << ")";
}

// Rows of AAD without an account are passed over, so a test compares only the lines in use, in the
// order the builder left them. With no line in use the vector is empty, which is what the cases of
// zero amounts and failed builds expect.
std::vector<L> LineasDe(const TAsientoConDetalle& a)
{
    std::vector<L> v;
    for (const TRAsientoDet& d : a.AAD)
        if (d.IdCuentaContab != 0)
            v.push_back({d.IdCuentaContab, d.ValorDebe, d.ValorHaber});
    return v;
}

// In the article rows (type 22) the first account serves purchases and the second sales: article
// 901 has 27 and 24, and the cases below expect 27 in a purchase and 24 in a sale. Article 904 has
// no row, so the builder falls back on the company's default account for it.
const char* kSemilla = R"sql(
INSERT INTO ContabCuentas (Id_CuentaContab, Id_Entidad, Codigo, Descripcion, Imputable, SaldoHabitual, Id_CCPadre1, Id_CCPadre2)
  VALUES (29, 1, '41200000', 'VENTAS DE SERVICIOS', 1, 'H', 22, 23);
INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion) VALUES
  (901, 1, 'TAL-750', 'TALADRO PERCUTOR 750W'), (902, 1, 'SRV-INST', 'INSTALACION Y PUESTA EN MARCHA'),
  (903, 1, 'AMO-125', 'AMOLADORA ANGULAR 125MM'), (904, 1, 'CAB-20', 'CABLE TALLER 2X1,5 20M');
INSERT INTO ContabImputacion (Id_Entidad, Id_GrupoImputacionContab, Id_TipoImputContab, Id_Objeto, Codigo, Descripcion,
  Id_CuentaContab1, Id_CuentaContab2) VALUES
  (1, 2, 22, 901, 'TAL-750', 'TALADRO PERCUTOR 750W', 27, 24),
  (1, 2, 22, 902, 'SRV-INST', 'INSTALACION Y PUESTA EN MARCHA', 27, 29),
  (1, 2, 22, 903, 'AMO-125', 'AMOLADORA ANGULAR 125MM', 27, 24),
  (1, 1, 3, 3, 'RETIVAPAG', 'RETENCION IVA PRACTICADA', 19, 11);
)sql";

// Each test works on a fresh schema with the seed above, reached through the program's own module.
// The helpers that prepare data write with AdminSql and those that check it read with OtraSesion,
// so a fault in the code under test cannot hide behind its own reads.
class Asientos : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("asientos"), true);
        AdminSql(schema, QString::fromUtf8(kSemilla));
        ConnectModule(schema, 1, 1);
        DefinirComprobantesAUtilizar(0);
        // The open flag and the active fiscal year live outside the fixture and would carry over
        // from an earlier test. Both are reset so that AbrirTablaContabDatos takes them from the
        // schema just made.
        DtModContab->DatosAbiertos = false;
        IdEjercicioActivo = 0;
        AbrirTablaContabDatos();
    }
    void TearDown() override
    {
        // Injected failures and the account picker are also kept outside the fixture. GoogleTest
        // runs TearDown even after a failed ASSERT, so a test that stops halfway does not leave
        // them to the next one.
        QuitarFallasInyectadas();
        SetSelectorCuentaContable({});
        LiberarDataModule();
    }
    // The entry editor and the voucher inspector of the offers.
    DobleEditorAsientos editor;
    DobleComprobantes comprobantes;
    // Opens an OtraSesion on the schema instead of using Conexion(), so the value read is what the
    // server holds for others and not what the module's own connection sees.
    qint64 Entero(const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }

    // A voucher of company 1 with its articles (id, quantity, price), one VAT
    // row of 21 % and its total.
    struct Art {
        int id;
        double cantidad;
        double precio;
    };
    // Writes the voucher straight into the tables, past the program's own rules. The company's
    // code and name come from Empresas and each article's code from Articulos through INSERT ...
    // SELECT, so an id missing there adds no row and raises no error. The voucher number is the id
    // padded to eight digits: 9001 becomes 00009001.
    void Comprobante(int id, int tipo, int empresa, int condicion, const QList<Art>& arts, double iva, double total,
                     char divisa = 'P', double cotizacion = 1)
    {
        AdminSql(schema, QStringLiteral("INSERT INTO Comprobantes (Id_Comprobante, Id_Entidad, Id_Sucursal, Id_PtoVta, "
                                        "TipoComprobante, NroPtoVta, NroComprobante, Fecha, Id_Empresa, CodigoEmpresa, "
                                        "NombreEmpresa, Id_CondicionPago, Total, Divisa, CotizacionDivisa, Estado) "
                                        "SELECT %1, 1, 1, 3, %2, '0003', LPAD(%1, 8, '0'), '2026-11-20', %3, Codigo, "
                                        "Nombre, %4, %5, '%6', %7, 20 FROM Empresas WHERE Id_Empresa = %3")
                             .arg(id)
                             .arg(tipo)
                             .arg(empresa)
                             .arg(condicion)
                             .arg(total, 0, 'f', 2)
                             .arg(QLatin1Char(divisa))
                             .arg(cotizacion, 0, 'f', 4));
        int renglon = 0;
        for (const Art& a : arts)
            AdminSql(schema,
                     QStringLiteral("INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Comprobante, NroDeRenglon, "
                                    "Id_Articulo, CodigoArticulo, Cantidad, Precio, Descuento, DescuentoTotal) "
                                    "SELECT 1, %1, %2, %3, Codigo, %4, %5, 0, 0 FROM Articulos WHERE Id_Articulo = %3")
                         .arg(id)
                         .arg(++renglon)
                         .arg(a.id)
                         .arg(a.cantidad)
                         .arg(a.precio, 0, 'f', 2));
        // Collections and payment orders are seeded with no articles and so get no VAT row. With
        // articles the row is written even for an amount of 0, which lets a case check that a zero
        // amount makes no line.
        if (!arts.isEmpty())
            AdminSql(schema, QStringLiteral("INSERT INTO ComprobantesTasasIva (Id_Comprobante, Id_TasaIVA, PorcIVA, "
                                            "ImporteIVA) VALUES (%1, 5, 21, %2)")
                                 .arg(id)
                                 .arg(iva, 0, 'f', 2));
    }
    // A means of payment of a collection or payment order.
    void Medio(int id, int tipoMov, double importe, int estado = 20, qint64 idModo = 0)
    {
        // An idModo of 0 is stored as NULL. State 20 is a row in force and 22 a deleted one, which
        // the builder must pass over.
        AdminSql(schema, QStringLiteral("INSERT INTO ComprobantesFormaPagoDetalle (Id_Comprobante, TipoMovCaja, "
                                        "Importe, Id_ComprobanteModoPago, Estado) VALUES (%1, %2, %3, %4, %5)")
                             .arg(id)
                             .arg(tipoMov)
                             .arg(importe, 0, 'f', 2)
                             .arg(idModo == 0 ? QStringLiteral("NULL") : QString::number(idModo))
                             .arg(estado));
    }
    // The date falls in the fiscal year 2026, the active one after SetUp, so an entry made with
    // this heading can be saved. Tests about dates change Fecha afterwards.
    TRAsiento Cabecera(const QString& concepto)
    {
        TRAsiento a;
        a.Fecha = EncodeDate(2026, 11, 20);
        a.Concepto = concepto;
        a.Divisa = 'P';
        a.CotizacionDivisa = 1;
        return a;
    }
    static std::vector<TRAsientoDet> Det(const std::vector<L>& ls)
    {
        std::vector<TRAsientoDet> v;
        for (const L& l : ls) {
            TRAsientoDet d;
            d.IdCuentaContab = l.cta;
            d.ValorDebe = l.debe;
            d.ValorHaber = l.haber;
            v.push_back(d);
        }
        return v;
    }
    // The server joins the lines, ordered by id, into one text such as 4:100:0;21:0:90 (decimals
    // aside), which is then cut at the semicolons and colons. GROUP_CONCAT over no rows is NULL
    // and reads as an empty text, hence the early return. State 20 gives the lines in force and 22
    // those that a change has replaced.
    std::vector<L> LineasGrabadas(qint64 idAsiento, int estado = 20)
    {
        std::vector<L> v;
        OtraSesion s(schema);
        const QString sql = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', Id_CuentaContab, ValorDebe, ValorHaber) "
                                           "ORDER BY Id_AsientoDet SEPARATOR ';') FROM ContabAsientosDetalle "
                                           "WHERE Id_Asiento = %1 AND Estado = %2")
                                .arg(idAsiento)
                                .arg(estado);
        const QString t = s.Valor(sql).toString();
        if (t.isEmpty())
            return v;
        for (const QString& p : t.split(QLatin1Char(';'))) {
            const QStringList c = p.split(QLatin1Char(':'));
            v.push_back({c[0].toInt(), c[1].toDouble(), c[2].toDouble()});
        }
        return v;
    }

    QString schema;
    ScriptedSeam seam;
};

} // namespace

// ---- Saving entries -------------------------------------------------------------------

TEST_F(Asientos, ANewEntryTakesTheNextNumberAndAdvancesIt)
{
    // Seven instead of the starting 1 shows that the number is taken from ContabDatos: the entry
    // must get 7 and the column must move on to 8.
    AdminSql(schema, QStringLiteral("UPDATE ContabDatos SET ProxNroAsiento = 7 WHERE Id_Entidad = 1"));
    TEditorAsiento e;
    e.Nuevo();
    e.Cabecera = Cabecera(QStringLiteral("APORTE DE CAPITAL"));
    e.Cabecera.IdEntidad = 1;
    ASSERT_TRUE(e.AgregarCuenta(4, {}));
    e.SetDebe(0, 100);
    ASSERT_TRUE(e.AgregarCuenta(21, {}));
    e.SetHaber(1, 90);
    // An entry need not balance: its totals show the difference.
    EXPECT_EQ(TEditorAsiento::FormatoTotal(e.TotalDebe()), QStringLiteral("100,00"));
    EXPECT_EQ(TEditorAsiento::FormatoTotal(e.TotalHaber()), QStringLiteral("90,00"));
    EXPECT_EQ(TEditorAsiento::FormatoTotal(qAbs(e.TotalSaldo())), QStringLiteral("10,00"));
    EXPECT_EQ(TEditorAsiento::FormatoTotal(1234567.5), QStringLiteral("1.234.567,50"));
    Avisos a;
    // With this flag on, Terminar asks MsjNuevoAsiento before it saves, which is why one question
    // is expected below.
    e.ConfirmaNuevoAsiento = true;
    ASSERT_TRUE(e.Terminar(a.p));
    EXPECT_EQ(a.preguntas, QStringList{MsjNuevoAsiento});
    EXPECT_EQ(a.textos, QStringList{QStringLiteral("Asiento Nro. 7, generado con exíto.")});
    const qint64 id = e.IdUltAsientoGenerado;
    EXPECT_EQ(Entero(QStringLiteral("SELECT NroAsiento FROM ContabAsientos WHERE Id_Asiento = %1").arg(id)), 7);
    EXPECT_EQ(Entero(QStringLiteral("SELECT ProxNroAsiento FROM ContabDatos WHERE Id_Entidad = 1")), 8);
    EXPECT_EQ(
        Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Id_Ejercicio, Fecha, Concepto) FROM ContabAsientos "
                             "WHERE Id_Asiento = %1")
                  .arg(id)),
        QStringLiteral("1|1|2026-11-20|APORTE DE CAPITAL"));
    EXPECT_EQ(LineasGrabadas(id), (std::vector<L>{{4, 100, 0}, {21, 0, 90}}));
    // Each line repeats its entry's date and fiscal year, so both lines must carry them and not
    // the heading alone.
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientosDetalle WHERE Id_Asiento = %1 AND "
                                    "Fecha = '2026-11-20' AND Id_Ejercicio = 1")
                         .arg(id)),
              2);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// Lines are replaced, not edited in place. The two old lines of 500 pass to state 22 and two new
// ones of 650 are written in state 20, while the heading stays one row with the same id and
// number.
TEST_F(Asientos, AChangedEntryKeepsItsIdAndNumberAndItsOldLinesStayDeleted)
{
    qint32 nro = 0;
    const qint32 id =
        InsertAsiento(Cabecera(QStringLiteral("VENTA CONTADO")), Det({{4, 500, 0}, {24, 0, 500}}), QString(), nro);
    TEditorAsiento e;
    ASSERT_TRUE(e.AbrirMuestra(id));
    EXPECT_EQ(e.Titulo(), QStringLiteral("Composición del Asiento Nro.") + QString::number(nro));
    e.Modificar();
    e.SetDebe(0, 650);
    e.SetHaber(1, 650);
    e.Cabecera.Concepto = QStringLiteral("VENTA CONTADO CORREGIDA");
    Avisos a;
    ASSERT_TRUE(e.Terminar(a.p));
    EXPECT_EQ(a.preguntas,
              QStringList{QStringLiteral("Desea guardar la cambios realizados en el Asiento %1?.").arg(nro)});
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientos")), 1);
    EXPECT_EQ(Entero(QStringLiteral("SELECT NroAsiento FROM ContabAsientos WHERE Id_Asiento = %1").arg(id)), nro);
    EXPECT_EQ(Texto(QStringLiteral("SELECT Concepto FROM ContabAsientos WHERE Id_Asiento = %1").arg(id)),
              QStringLiteral("VENTA CONTADO CORREGIDA"));
    EXPECT_EQ(LineasGrabadas(id, 22), (std::vector<L>{{4, 500, 0}, {24, 0, 500}}));
    EXPECT_EQ(LineasGrabadas(id, 20), (std::vector<L>{{4, 650, 0}, {24, 0, 650}}));
}

// One good save is recorded to learn which statements it writes; then the save is repeated once
// for each of them with that statement made to fail. After each failure the three tables must be
// empty, the next number still 1 and no table left locked.
TEST_F(Asientos, AFailureAtAnyStatementOfASaveLeavesNoPartOfIt)
{
    Comprobante(9001, 12, 1, 2, {{901, 1, 100}}, 21, 121);
    const auto insertar = [&] {
        qint32 nro = 0;
        return InsertAsiento(Cabecera(QStringLiteral("FALLA")), Det({{8, 121, 0}, {24, 0, 100}, {18, 0, 21}}),
                             QStringLiteral("9001"), nro);
    };
    RegistrarSentencias();
    const qint32 id = insertar();
    QList<TSentenciaVista> escrituras;
    for (const TSentenciaVista& s : SentenciasRegistradas())
        if (s.verbo == QLatin1String("INSERT") || s.verbo == QLatin1String("UPDATE"))
            escrituras << s;
    QuitarFallasInyectadas();
    // Guards the loop below, which would pass without checking anything if the recording came back
    // empty. A save that gains or loses a write has to change this count.
    ASSERT_EQ(escrituras.size(), 4);
    // The recorded entry has to go before the loop, which expects empty tables and number 1.
    // EliminarAsiento only marks rows as deleted, so the plain DELETE clears them, and the next
    // number is put back by hand.
    ASSERT_TRUE(EliminarAsiento(id));
    AdminSql(schema, QStringLiteral("DELETE FROM ContabRAsientosComprobantes; DELETE FROM ContabAsientosDetalle; "
                                    "DELETE FROM ContabAsientos; UPDATE ContabDatos SET ProxNroAsiento = 1;"));
    for (int i = 0; i < escrituras.size(); ++i) {
        const TSentenciaVista& s = escrituras[i];
        // A failure is placed by verb, table and occurrence. n counts the equal statements up to
        // and including this one, so the second INSERT into a table is reached with n = 2.
        int n = 1;
        for (int k = 0; k < i; ++k)
            n += escrituras[k] == s ? 1 : 0;
        InyectarFalla(s.verbo, s.tabla, n);
        EXPECT_THROW(insertar(), DbError) << s.verbo.toStdString() << " " << s.tabla.toStdString();
        QuitarFallasInyectadas();
        for (const char* t : {"ContabAsientos", "ContabAsientosDetalle", "ContabRAsientosComprobantes"})
            EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))), 0)
                << t << " after " << s.tabla.toStdString();
        EXPECT_EQ(Entero(QStringLiteral("SELECT ProxNroAsiento FROM ContabDatos WHERE Id_Entidad = 1")), 1);
        EXPECT_TRUE(SinTablasBloqueadas(schema));
    }
    // The change of an entry, the same way.
    const qint32 id2 = insertar();
    const std::vector<L> antes = LineasGrabadas(id2);
    // A change writes in three places: the heading, the old lines to mark them, and the new lines.
    // Whichever fails, the lines in force must be those read into antes and the concept must still
    // be FALLA, although the heading may already have been updated when the failure came.
    for (const auto& [verbo, tabla, n] :
         {std::tuple{"UPDATE", "ContabAsientos", 1}, std::tuple{"UPDATE", "ContabAsientosDetalle", 1},
          std::tuple{"INSERT", "ContabAsientosDetalle", 1}}) {
        TRAsiento c;
        ASSERT_TRUE(GetRAsiento(id2, c));
        c.Concepto = QStringLiteral("CAMBIADO");
        InyectarFalla(QLatin1String(verbo), QLatin1String(tabla), n);
        EXPECT_THROW(UpdateAsiento(c, Det({{8, 200, 0}, {24, 0, 200}})), DbError) << verbo << " " << tabla;
        QuitarFallasInyectadas();
        EXPECT_EQ(LineasGrabadas(id2), antes) << verbo << " " << tabla;
        EXPECT_EQ(Texto(QStringLiteral("SELECT Concepto FROM ContabAsientos WHERE Id_Asiento = %1").arg(id2)),
                  QStringLiteral("FALLA"));
    }
}

// One workstation of SeveralWorkstationsTakeDistinctConsecutiveNumbers.
TEST(AsientosPuesto, UnPuesto)
{
    // Runs as one of the workstations started by CorrerPuestos; in an ordinary run
    // EsquemaDelPuesto is empty and the test is skipped. It is a plain TEST because the fixture's
    // SetUp would make a schema of its own, while the workstations must share one to compete for
    // the same numbers.
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by SeveralWorkstationsTakeDistinctConsecutiveNumbers";
    ScriptedSeam seam;
    ConnectModule(schema, 1, 1);
    DtModContab->DatosAbiertos = false;
    AbrirTablaContabDatos();
    for (int i = 1; i <= 10; ++i) {
        TRAsiento a;
        a.Fecha = EncodeDate(2026, 11, 20);
        a.Concepto = PrefijoDelPuesto() + QString::number(i);
        TRAsientoDet d1, d2;
        d1.IdCuentaContab = 4;
        d1.ValorDebe = i;
        d2.IdCuentaContab = 24;
        d2.ValorHaber = i;
        qint32 nro = 0;
        ASSERT_NO_THROW(InsertAsiento(a, {d1, d2}, QString(), nro));
    }
    LiberarDataModule();
}

// Three workstations save 10 entries each. Thirty distinct numbers with 1 as the lowest and 30 as
// the highest leave no room for a gap or a repeat, and the next number must be 31. At two lines an
// entry, 60 lines show that none was lost.
TEST_F(Asientos, SeveralWorkstationsTakeDistinctConsecutiveNumbers)
{
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("AsientosPuesto.UnPuesto"), schema,
                                          QStringLiteral("PUESTO %1 ASIENTO "), 3, 180000));
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientos")), 30);
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(DISTINCT NroAsiento) FROM ContabAsientos")), 30);
    EXPECT_EQ(Entero(QStringLiteral("SELECT MIN(NroAsiento) FROM ContabAsientos")), 1);
    EXPECT_EQ(Entero(QStringLiteral("SELECT MAX(NroAsiento) FROM ContabAsientos")), 30);
    EXPECT_EQ(Entero(QStringLiteral("SELECT ProxNroAsiento FROM ContabDatos WHERE Id_Entidad = 1")), 31);
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientosDetalle")), 60);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
}

// ---- The editor's lines -------------------------------------------------------------------

TEST_F(Asientos, TheAccountColumnTakesOnlyExistingPostableAccounts)
{
    // Codes may be typed short: "11101" finds account 4, whose full code is 11101000. "111" also
    // finds an account, but one that is not postable, so it has a message of its own, put into the
    // first case after the table.
    struct Caso {
        const char* codigo;
        qint32 cuenta; // 0: refused
        const char* mensaje;
        TLadoAsiento lado;
    } casos[] = {
        {"111", 0, "Debe ingresar Cuentas existentes.", TLadoAsiento::Debe}, // 11100000 is not postable
        {"11101", 4, "", TLadoAsiento::Debe},
        {"21101", 16, "", TLadoAsiento::Haber},
        {"1110A", 0, "Debe ingresar Cuentas existentes.", TLadoAsiento::Debe},
        {"", 0, "Debe ingresar Cuentas existentes.", TLadoAsiento::Debe},
        {"99999999", 0, "Debe ingresar Cuentas existentes.", TLadoAsiento::Debe},
        {"11104", 0, "Debe ingresar Cuentas existentes.", TLadoAsiento::Debe}, // deleted
    };
    // 111 finds CAJA Y BANCOS, which is not postable.
    casos[0].mensaje = "La cuenta 11100000 - CAJA Y BANCOS, no es imputable.";
    for (const Caso& c : casos) {
        TEditorAsiento e;
        e.Nuevo();
        const int f = e.AgregarLineaVacia();
        Avisos a;
        EXPECT_EQ(e.SalirColumnaCuenta(f, QString::fromUtf8(c.codigo), a.p), c.cuenta != 0) << c.codigo;
        if (c.cuenta == 0) {
            EXPECT_EQ(a.textos, QStringList{QString::fromUtf8(c.mensaje)}) << c.codigo;
            EXPECT_TRUE(e.Lineas.empty()) << c.codigo; // the new line's changes cancelled
        } else {
            ASSERT_EQ(e.Lineas.size(), 1u);
            EXPECT_EQ(e.Lineas[0].IdCuentaContab, c.cuenta);
            EXPECT_TRUE(e.Lineas[0].Inicializo);
            // The account found also sets the side: Debe for account 4, Haber for 16.
            EXPECT_EQ(e.Lado, c.lado) << c.codigo;
        }
    }
    // A prepared line keeps its account when a wrong code is typed over it.
    TEditorAsiento e;
    e.Nuevo();
    ASSERT_TRUE(e.AgregarCuenta(4, {}));
    Avisos a;
    EXPECT_FALSE(e.SalirColumnaCuenta(0, QStringLiteral("ABC"), a.p));
    ASSERT_EQ(e.Lineas.size(), 1u);
    EXPECT_EQ(e.Lineas[0].IdCuentaContab, 4);
}

// A line carries an amount on one side only. The credit of 90 goes when the debit of 100 is set,
// and that debit goes when the credit of 40 is set.
TEST_F(Asientos, ADebitClearsTheCreditAndTheOtherWayRound)
{
    TEditorAsiento e;
    e.Nuevo();
    ASSERT_TRUE(e.AgregarCuenta(4, {}));
    e.SetHaber(0, 90);
    e.SetDebe(0, 100);
    EXPECT_EQ(e.Lineas[0].ValorHaber, 0);
    e.SetHaber(0, 40);
    EXPECT_EQ(e.Lineas[0].ValorDebe, 0);
    // A debit of 0 does not count as an amount, so it leaves the credit of 40 alone.
    e.SetDebe(0, 0);
    EXPECT_EQ(e.Lineas[0].ValorHaber, 40);
    Avisos a;
    a.responde = false;
    // A refused question keeps the line, so the second call still finds it at index 0.
    EXPECT_FALSE(e.EliminarLinea(0, a.p));
    a.responde = true;
    EXPECT_TRUE(e.EliminarLinea(0, a.p));
    EXPECT_EQ(a.preguntas.last(), QStringLiteral("Elimina el Ítem asignado con la cuenta 11101000 ?."));
    EXPECT_FALSE(e.HayLineas());
}

// The date is the first day after 2026. With ConfirmaNuevoAsiento off no question is in the way,
// so the one message kept is the refusal, and the empty table shows that it came before any write.
TEST_F(Asientos, ADateOutsideTheFiscalYearSavesNothing)
{
    TEditorAsiento e;
    e.Nuevo();
    e.ConfirmaNuevoAsiento = false;
    e.Cabecera.Fecha = EncodeDate(2027, 1, 1);
    ASSERT_TRUE(e.AgregarCuenta(4, {}));
    Avisos a;
    EXPECT_FALSE(e.Terminar(a.p));
    EXPECT_EQ(a.textos,
              QStringList{QStringLiteral("01/01/2027") + MsjFueraDelPeriodo + QStringLiteral("Ejercicio 2026")});
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientos")), 0);
}

// Only the contents are copied. If the id came along, saving would overwrite the source entry, and
// if the number did, two entries would share it; so the test checks the identity before the save
// and the untouched source after it.
TEST_F(Asientos, ACopyBringsTheLinesButTheEntryKeepsItsIdentity)
{
    qint32 nro1 = 0, nro2 = 0;
    const qint32 id1 =
        InsertAsiento(Cabecera(QStringLiteral("VENTA 1")), Det({{4, 10, 0}, {24, 0, 10}}), QString(), nro1);
    const qint32 id2 =
        InsertAsiento(Cabecera(QStringLiteral("COMPRA 2")), Det({{27, 30, 0}, {16, 0, 30}}), QString(), nro2);
    TEditorAsiento e;
    ASSERT_TRUE(e.AbrirMuestra(id2));
    e.Modificar();
    EXPECT_FALSE(e.CopiarDe(0));
    ASSERT_TRUE(e.CopiarDe(id1));
    EXPECT_EQ(e.Cabecera.IdAsiento, id2);
    EXPECT_EQ(e.Cabecera.NroAsiento, nro2);
    EXPECT_EQ(e.Cabecera.Concepto, QStringLiteral("VENTA 1"));
    Avisos a;
    ASSERT_TRUE(e.Terminar(a.p));
    EXPECT_EQ(LineasGrabadas(id1), (std::vector<L>{{4, 10, 0}, {24, 0, 10}}));
    EXPECT_EQ(LineasGrabadas(id2), (std::vector<L>{{4, 10, 0}, {24, 0, 10}}));
    EXPECT_EQ(Texto(QStringLiteral("SELECT Concepto FROM ContabAsientos WHERE Id_Asiento = %1").arg(id1)),
              QStringLiteral("VENTA 1"));
}

// ---- Automatic entries ----------------------------------------------------------------------

TEST_F(Asientos, TheLinesOfSalesAndPurchases)
{
    // Each case seeds voucher 9001, builds its entry and compares the lines, order included. In
    // the first, 2 x 500 = 1000 goes to account 24 and 1 x 300 to 29, the VAT of 273 is 21 % of
    // 1300 and goes to 18, and the customer's account 8 takes the total of 1573.
    struct Caso {
        const char* nombre;
        std::function<void()> semilla;
        quint8 tipo;
        SetOfTipoComprobante so;
        std::vector<L> lineas;
    };
    const SetOfTipoComprobante ventas = FacturasDeVenta + NotasDeDebito;
    const Caso casos[] = {
        // Credit sales per account and VAT, debit the customer first.
        {"invoice of two articles at 21 %",
         [&] {
             Comprobante(9001, 12, 1, 2, {{901, 2, 500}, {902, 1, 300}}, 273, 1573);
         },
         AsientoAutoVentas,
         ventas,
         {{8, 1573, 0}, {18, 0, 273}, {29, 0, 300}, {24, 0, 1000}}},
        {"the same as a credit note",
         [&] {
             // VAT and total are negative while the article rows stay positive, and the lines
             // change sides: 1573 is now a credit to account 8.
             Comprobante(9001, 18, 1, 2, {{901, 2, 500}, {902, 1, 300}}, -273, -1573);
         },
         AsientoAutoVentas,
         NotasDeCredito,
         {{18, 273, 0}, {29, 300, 0}, {24, 1000, 0}, {8, 0, 1573}}},
        // Cash, and two articles of one account make one line.
        {"cash sale",
         [&] {
             // Payment condition 1 puts the debit on cash, account 4, where condition 2 uses the
             // customer's account 8. The two articles add up to 300.5 on account 24, and with 63.1
             // of VAT make 363.6.
             Comprobante(9001, 12, 1, 1, {{901, 1, 100}, {903, 1, 200.5}}, 63.1, 363.6);
         },
         AsientoAutoVentas,
         ventas,
         {{4, 363.6, 0}, {18, 0, 63.1}, {24, 0, 300.5}}},
        // No assignment: the company's default concept account.
        {"article without assignment",
         [&] {
             Comprobante(9001, 12, 1, 2, {{904, 3, 1000}}, 630, 3630);
         },
         AsientoAutoVentas,
         ventas,
         {{8, 3630, 0}, {18, 0, 630}, {24, 0, 3000}}},
        {"purchase credit note",
         [&] {
             // Seeded with positive amounts, unlike the sales credit note above. The supplier's
             // account 16 is debited for 1210, against credits of 210 to the VAT account 10 and
             // 1000 to the purchase account 27.
             Comprobante(9001, 34, 12, 2, {{901, 1, 1000}}, 210, 1210);
         },
         AsientoAutoCompras,
         NotasDeCreditoCompra,
         {{10, 0, 210}, {27, 0, 1000}, {16, 1210, 0}}},
        // Exact cents: 3 x 0.1 + 1.15 cuts to 1.45, never 1.44.
        {"cents summed exactly",
         [&] {
             // The VAT row exists with an amount of 0 and must not make a line.
             Comprobante(9001, 12, 1, 1, {{901, 3, 0.1}, {903, 1, 1.15}}, 0, 1.45);
         },
         AsientoAutoVentas,
         ventas,
         {{4, 1.45, 0}, {24, 0, 1.45}}},
        // Nothing but zeros: no line.
        {"all amounts zero",
         [&] {
             Comprobante(9001, 12, 1, 2, {{901, 1, 0}}, 0, 0);
         },
         AsientoAutoVentas,
         ventas,
         {}},
    };
    for (const Caso& c : casos) {
        AdminSql(schema, QStringLiteral("DELETE FROM Comprobantes WHERE Id_Comprobante = 9001; DELETE FROM "
                                        "ComprobantesDetalles WHERE Id_Comprobante = 9001; DELETE FROM "
                                        "ComprobantesTasasIva WHERE Id_Comprobante = 9001;"));
        c.semilla();
        TAsientoConDetalle a;
        // The error text and the missing part start with values that a good build must clear, so
        // the checks below fail if the builder leaves either as it found it.
        QString error = QStringLiteral("x");
        TFaltaCuentaAsiento falta;
        falta.Parte = TParteSinCuenta::Empresa;
        EXPECT_TRUE(ArmaAsientoCompraVentas(c.tipo, false, QStringLiteral("9001"), c.so, a, error, &falta)) << c.nombre;
        EXPECT_EQ(error, QString()) << c.nombre;
        EXPECT_EQ(LineasDe(a), c.lineas) << c.nombre;
        EXPECT_EQ(falta.Parte, TParteSinCuenta::Ninguna) << c.nombre;
    }
    // An empty list: true, no lines.
    TAsientoConDetalle a;
    QString error;
    EXPECT_TRUE(ArmaAsientoCompraVentas(AsientoAutoVentas, false, QString(), ventas, a, error));
    EXPECT_TRUE(ArmaAsientoCobrosPagos(AsientoAutoCobros, false, QString(), a, error));
    EXPECT_TRUE(LineasDe(a).empty());
}

TEST_F(Asientos, TheLinesOfCollectionsAndPaymentOrders)
{
    // In a collection the means are debited and the customer credited: 500 in cash to account 4
    // and 800 by cheque to 6, against 1300 to 8. In the payment order the sides turn: 1000 in cash
    // and the withholding of 50, on account 19, are credits against the supplier's 1050.
    struct Caso {
        const char* nombre;
        int tipo;
        int empresa;
        quint8 kind;
        QList<std::tuple<int, double, int>> medios; // kind of means, amount, state
        double total;
        std::vector<L> lineas;
    } casos[] = {
        // A deleted cash row counts for nothing.
        {"collection by cash and a received cheque",
         4,
         1,
         AsientoAutoCobros,
         {{3, 500, 20}, {5, 800, 20}, {3, 999, 22}},
         1300,
         {{4, 500, 0}, {6, 800, 0}, {8, 0, 1300}}},
        {"collection with a card coupon",
         4,
         1,
         AsientoAutoCobros,
         {{6, 250.75, 20}},
         250.75,
         {{6, 250.75, 0}, {8, 0, 250.75}}},
        {"payment order by cash with a VAT withholding",
         5,
         12,
         AsientoAutoPagos,
         {{3, 1000, 20}, {10, 50, 20}},
         1050,
         {{19, 0, 50}, {4, 0, 1000}, {16, 1050, 0}}},
    };
    int id = 9100;
    for (const Caso& c : casos) {
        // A new id for each case keeps the means of payment of one voucher out of the next without
        // deleting rows.
        ++id;
        Comprobante(id, c.tipo, c.empresa, 2, {}, 0, c.total);
        for (const auto& [mov, imp, estado] : c.medios)
            Medio(id, mov, imp, estado);
        TAsientoConDetalle a;
        QString error;
        EXPECT_TRUE(ArmaAsientoCobrosPagos(c.kind, false, QString::number(id), a, error))
            << c.nombre << " " << error.toStdString();
        EXPECT_EQ(LineasDe(a), c.lineas) << c.nombre;
    }
}

TEST_F(Asientos, AMissingAccountStopsTheBuildWithItsMessageAndWhatIsMissing)
{
    // The builder neither tells nor opens anything: it says what is missing.
    int picker = 0;
    // This picker would accept with account 29 if it were asked, so a count of 0 after the failed
    // build proves that the builder did not call it.
    SetSelectorCuentaContable([&](const QString&, qint32& id, bool) {
        ++picker;
        id = 29;
        return quint8(1);
    });
    QList<qint32> inspeccionados;
    comprobantes.VerComprobante = [&](qint32 id) { inspeccionados << id; };
    const SetOfTipoComprobante ventas = FacturasDeVenta + NotasDeDebito;

    // An article without assignment when the company has no default either.
    AdminSql(schema, QStringLiteral("UPDATE ContabDatos SET Id_CtaDefCptosVenta = NULL"));
    Comprobante(9001, 12, 1, 2, {{904, 1, 100}}, 21, 121);
    TAsientoConDetalle a;
    QString error;
    TFaltaCuentaAsiento falta;
    EXPECT_FALSE(ArmaAsientoCompraVentas(AsientoAutoVentas, false, QStringLiteral("9001"), ventas, a, error, &falta));
    const QString comp = GetNombreAbrevYNroComprobante(9001);
    EXPECT_EQ(error, QStringLiteral("El Artículo/Servicio (CAB-20) del comprobante \n") + comp +
                         QStringLiteral(", no posee Cuenta asignada.\nImposible generar el Asiento."));
    // falta tells the caller in data what the message tells the user: which part lacks an account,
    // in which voucher and for which object. OfrecerCuentaFaltante works from this and not from
    // the text.
    EXPECT_EQ(falta.Parte, TParteSinCuenta::Articulo);
    EXPECT_EQ(falta.IdComprobante, 9001);
    EXPECT_EQ(falta.IdObjeto, 904);
    EXPECT_FALSE(falta.Compras);
    EXPECT_TRUE(LineasDe(a).empty());
    EXPECT_EQ(picker, 0);
    // The offer is the caller's: the picker assigns the sale account.
    QStringList titulos;
    SetSelectorCuentaContable([&](const QString& t, qint32& id, bool solo) {
        titulos << t + (solo ? QStringLiteral(" (imputables)") : QString());
        id = 29;
        return quint8(1);
    });
    // The answer is stored as the article's sale account, which the server function then returns.
    // The picker's title names the article, and its flag asks for postable accounts only.
    EXPECT_TRUE(OfrecerCuentaFaltante(falta));
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Imputar Cuenta a CAB-20 - CABLE TALLER 2X1,5 20M (imputables)")});
    EXPECT_EQ(Entero(QStringLiteral("SELECT GetIdCuentaVentaArticulo(1, 904)")), 29);

    // A VAT rate without account.
    AdminSql(schema, QStringLiteral(
                         "UPDATE ComprobantesTasasIva SET Id_TasaIVA = 6, PorcIVA = 27 WHERE Id_Comprobante = 9001"));
    // The article now has its account, so the build gets past it and stops at the VAT rate. Each
    // step of this test closes one gap and opens the next, so their order matters.
    EXPECT_FALSE(ArmaAsientoCompraVentas(AsientoAutoVentas, false, QStringLiteral("9001"), ventas, a, error, &falta));
    EXPECT_EQ(error, QStringLiteral("La tasa de IVA %27 en el comprobante \n") + comp +
                         QStringLiteral(", no posee Cuenta asignada.\nImposible generar el Asiento."));
    EXPECT_EQ(falta.Parte, TParteSinCuenta::TasaIva);
    EXPECT_EQ(falta.IdObjeto, 6);
    EXPECT_EQ(falta.PorcIVA, 27);

    // A customer without account.
    AdminSql(schema, QStringLiteral("UPDATE ComprobantesTasasIva SET Id_TasaIVA = 5 WHERE Id_Comprobante = 9001; "
                                    "UPDATE Comprobantes SET Id_Empresa = 2 WHERE Id_Comprobante = 9001"));
    EXPECT_FALSE(ArmaAsientoCompraVentas(AsientoAutoVentas, false, QStringLiteral("9001"), ventas, a, error, &falta));
    EXPECT_TRUE(error.startsWith(QStringLiteral("La Empresa \"") + GetCodigoYNombreEmpresa(2) + QStringLiteral("\"")));
    EXPECT_TRUE(error.endsWith(QStringLiteral(", no posee Cuenta asignada para la operación correspondiente.\n"
                                              "Imposible generar el Asiento.")));
    EXPECT_EQ(falta.Parte, TParteSinCuenta::Empresa);
    EXPECT_EQ(falta.IdObjeto, 2);

    // Cash without account in a collection.
    AdminSql(schema, QStringLiteral("UPDATE ContabImputacion SET Estado = 22 WHERE Id_TipoImputContab = 30"));
    // The rows of type 30 were just put in state 22, which leaves cash without an account. The
    // collection has only a cash row, so the build stops there.
    Comprobante(9002, 4, 1, 2, {}, 0, 10);
    Medio(9002, 3, 10);
    EXPECT_FALSE(ArmaAsientoCobrosPagos(AsientoAutoCobros, false, QStringLiteral("9002"), a, error, &falta));
    EXPECT_EQ(error, QStringLiteral("La parte en Efectivo de o los Comprobante/s a procesar, no posee Cuenta "
                                    "asignada.\nImposible generar el Asiento."));
    EXPECT_EQ(falta.Parte, TParteSinCuenta::Efectivo);
    EXPECT_EQ(inspeccionados, QList<qint32>());
    EXPECT_EQ(picker, 0);
    EXPECT_TRUE(seam.messages().isEmpty());
}

// The 256 lines have prices from 1 to 256, so the voucher's total is 256 x 257 / 2 = 32896. Their
// articles have no assignment and share account 27, but the different amounts keep the lines
// apart, one more than 255 even before the supplier's. Grouped by account they become a single
// debit of 32896.
TEST_F(Asientos, MoreThan255LinesGiveAMessageAndNoEntry)
{
    Comprobante(9001, 26, 12, 2, {}, 0, 32896);
    AdminSql(schema, QStringLiteral("INSERT INTO ComprobantesDetalles (Id_Entidad, Id_Comprobante, NroDeRenglon, "
                                    "Id_Articulo, CodigoArticulo, Cantidad, Precio, Descuento, DescuentoTotal) "
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 256) "
                                    "SELECT 1, 9001, i, 5000 + i, CONCAT('A', i), 1, i, 0, 0 FROM n"));
    TAsientoConDetalle a;
    QString error;
    EXPECT_FALSE(ArmaAsientoCompraVentas(AsientoAutoCompras, false, QStringLiteral("9001"),
                                         FacturasDeCompra + NotasDeDebitoCompra, a, error));
    EXPECT_EQ(error, MsjDemasiadasLineas);
    EXPECT_TRUE(LineasDe(a).empty());
    // Grouped by account the same vouchers fit.
    EXPECT_TRUE(ArmaAsientoCompraVentas(AsientoAutoCompras, true, QStringLiteral("9001"),
                                        FacturasDeCompra + NotasDeDebitoCompra, a, error));
    EXPECT_EQ(LineasDe(a), (std::vector<L>{{16, 0, 32896}, {27, 32896, 0}}));
}

TEST_F(Asientos, JournalisingAVoucherThroughTheEditor)
{
    Comprobante(9001, 12, 1, 2, {{901, 2, 500}, {902, 1, 300}}, 273, 1573);
    Comprobante(9002, 25, 1, 2, {{901, 1, 10}}, 0, 0); // a delivery note
    int abiertos = 0;
    TEditorAsiento visto;
    // Takes the place of the editor window: it opens the entry that was built and saves it at
    // once. 0 means it could not be opened, 2 that it was not saved and 1 that it was, with the
    // new id in id. visto keeps the entry as it was before the save, for the check of its concept.
    editor.EditorAsiento = [&](const TAsientoConDetalle& A, const QString& ids, qint32& id) -> quint8 {
        ++abiertos;
        TEditorAsiento e;
        if (!e.AbrirXParam(A, ids))
            return 0;
        visto = e;
        Avisos a;
        if (!e.Terminar(a.p))
            return 2;
        id = e.IdUltAsientoGenerado;
        return 1;
    };
    TRComprobante c;
    ASSERT_TRUE(GetRComprobante(9001, c));
    Avisos a;
    ASSERT_TRUE(AsientaComprobante(c, &a.p));
    EXPECT_EQ(abiertos, 1);
    const QString nombre = GetNombreAbrevYNroComprobante(c);
    EXPECT_EQ(visto.Cabecera.Concepto, nombre + QStringLiteral(" de CONSTRUCTORA MEDITERRANEA S.R.L."));
    const qint64 id = Entero(QStringLiteral("SELECT Id_Asiento FROM ContabRAsientosComprobantes WHERE Id_Comp = 9001 "
                                            "AND Estado = 20"));
    EXPECT_EQ(LineasGrabadas(id), (std::vector<L>{{8, 1573, 0}, {18, 0, 273}, {29, 0, 300}, {24, 0, 1000}}));
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabRAsientosComprobantes")), 1);

    // Once is enough.
    EXPECT_FALSE(AsientaComprobante(c, &a.p));
    // The link to the first entry stops the second call before the editor, so abiertos stays at 1.
    EXPECT_EQ(a.textos.last(),
              QStringLiteral("El comprobante ") + nombre + QStringLiteral(", ya se encuentra asentado."));
    EXPECT_EQ(abiertos, 1);

    // A delivery note has no entry: no window.
    TRComprobante r;
    ASSERT_TRUE(GetRComprobante(9002, r));
    EXPECT_FALSE(AsientaComprobante(r, &a.p));
    EXPECT_EQ(abiertos, 1);

    // The entry's vouchers, read from its links.
    TEditorAsiento m;
    ASSERT_TRUE(m.AbrirMuestra(qint32(id)));
    Avisos av;
    EXPECT_EQ(m.ComprobantesProcesados(av.p), QStringLiteral("9001"));
    qint32 nro = 0;
    TEditorAsiento sin;
    ASSERT_TRUE(sin.AbrirMuestra(
        InsertAsiento(Cabecera(QStringLiteral("SIN COMPROBANTES")), Det({{4, 1, 0}, {24, 0, 1}}), QString(), nro)));
    // Both queries on an entry without links give an empty text and the same message, hence the
    // message twice.
    EXPECT_EQ(sin.ComprobantesProcesados(av.p), QString());
    EXPECT_EQ(sin.ComprobantesSinBalancear(av.p), QString());
    EXPECT_EQ(av.textos, (QStringList{MsjAsientoSinComprobantes, MsjAsientoSinComprobantes}));

    // Deleting the entry frees the voucher.
    ASSERT_TRUE(EliminarAsiento(qint32(id)));
    EXPECT_FALSE(ComprobanteTieneAsientoAsignado(9001));
}

TEST_F(Asientos, TheDemoInvoiceIsJournalisedWithItsPerceptions)
{
    // The perceptions the company charges, assigned to the account of taxes
    // to deposit.
    AdminSql(schema, QStringLiteral("INSERT INTO ContabImputacion (Id_Entidad, Id_GrupoImputacionContab, "
                                    "Id_TipoImputContab, Id_Objeto, Id_Provincia, Codigo, Descripcion, "
                                    "Id_CuentaContab1, Id_CuentaContab2) VALUES "
                                    "(1, 1, 2, 3, 0, 'PERCIVA', 'PERCEPCION IVA', 12, 19), "
                                    "(1, 1, 2, 2, 4, 'PERCIIBBCBA', 'PERCEPCION IIBB CORDOBA', 12, 19)"));
    editor.EditorAsiento = [](const TAsientoConDetalle& A, const QString& ids, qint32& id) -> quint8 {
        TEditorAsiento e;
        if (!e.AbrirXParam(A, ids))
            return 0;
        Avisos a;
        if (!e.Terminar(a.p))
            return 2;
        id = e.IdUltAsientoGenerado;
        return 1;
    };
    TRComprobante c;
    // Voucher 1 belongs to the demo data and is not made by Comprobante, so its date is the demo's
    // own.
    ASSERT_TRUE(GetRComprobante(1, c));
    ASSERT_TRUE(AsientaComprobante(c));
    const qint64 id =
        Entero(QStringLiteral("SELECT Id_Asiento FROM ContabRAsientosComprobantes WHERE Id_Comp = 1 AND Estado = 20"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', NroAsiento, Fecha, Concepto) FROM ContabAsientos WHERE "
                                   "Id_Asiento = %1")
                        .arg(id)),
              QStringLiteral("1|2026-11-03|") + GetNombreAbrevYNroComprobante(c) +
                  QStringLiteral(" de CONSTRUCTORA MEDITERRANEA S.R.L."));
    // The net is 850000 and its 21 % is 178500. Both perceptions are assigned to account 19 and
    // make one credit of 46750, so the customer owes 1075250.
    EXPECT_EQ(LineasGrabadas(id), (std::vector<L>{{8, 1075250, 0}, {19, 0, 46750}, {18, 0, 178500}, {24, 0, 850000}}));
}

// ---- Entries in pesos, the money paths of invoices, fiscal years ------------------------

namespace {

// The entry editor that saves what it is given, telling nothing.
void EditorQueGuarda(DobleEditorAsientos& s)
{
    // The questions object has no callbacks set, so Terminar runs with nobody to tell or ask. The
    // lambda captures nothing and can go on being called after this function returns.
    s.EditorAsiento = [](const TAsientoConDetalle& A, const QString& ids, qint32& id) -> quint8 {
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

// Debits and credits of the lines, exact to the cent.
std::pair<ImporteExacto, ImporteExacto> Sumas(const std::vector<L>& ls)
{
    // Added as exact amounts because the results are compared for equality, and doubles drift: 0.1
    // + 0.2 is not 0.3.
    SumaExacta debe, haber;
    for (const L& l : ls) {
        debe.Sumar(l.debe);
        haber.Sumar(l.haber);
    }
    return {debe.Total(), haber.Total()};
}

} // namespace

// Converting each amount by itself and cutting it to cents can leave the lines short of the
// converted total. The builder gives the difference to one line, so debits and credits agree; in
// pesos at rate 1 there is nothing to adjust.
TEST_F(Asientos, AVoucherInAnotherCurrencyIsAnEntryInPesosThatBalances)
{
    const SetOfTipoComprobante ventas = FacturasDeVenta + NotasDeDebito;
    // USD 100.01 + VAT 21.01 at 1,050.50: the lines cut to 105,060.50 and
    // 22,071.00, the total to 127,131.51; the cent goes to the sales line.
    struct Caso {
        const char* nombre;
        char divisa;
        double cotizacion;
        std::vector<L> lineas;
    } casos[] = {
        {"an invoice in pesos", 'P', 1, {{8, 121.02, 0}, {18, 0, 21.01}, {24, 0, 100.01}}},
        {"the same in dollars", 'D', 1050.5, {{8, 127131.51, 0}, {18, 0, 22071}, {24, 0, 105060.51}}},
    };
    for (const Caso& c : casos) {
        AdminSql(schema, QStringLiteral("DELETE FROM Comprobantes WHERE Id_Comprobante = 9001; DELETE FROM "
                                        "ComprobantesDetalles WHERE Id_Comprobante = 9001; DELETE FROM "
                                        "ComprobantesTasasIva WHERE Id_Comprobante = 9001;"));
        Comprobante(9001, 12, 1, 2, {{901, 1, 100.01}}, 21.01, 121.02, c.divisa, c.cotizacion);
        TAsientoConDetalle a;
        QString error;
        EXPECT_TRUE(ArmaAsientoCompraVentas(AsientoAutoVentas, false, QStringLiteral("9001"), ventas, a, error))
            << c.nombre << " " << error.toStdString();
        EXPECT_EQ(LineasDe(a), c.lineas) << c.nombre;
    }

    // A dollar payment order: the cash line takes the cent.
    Comprobante(9101, 5, 12, 2, {}, 0, 121.02, 'D', 1050.5);
    Medio(9101, 3, 100.01);
    Medio(9101, 10, 21.01);
    TAsientoConDetalle a;
    QString error;
    ASSERT_TRUE(ArmaAsientoCobrosPagos(AsientoAutoPagos, false, QStringLiteral("9101"), a, error))
        << error.toStdString();
    // 100.01 x 1050.5 is cut to 105060.50 and 21.01 x 1050.5 to 22071.00, a cent below the total
    // of 127131.51. The cash line becomes 105060.51 and the withholding keeps its amount.
    EXPECT_EQ(LineasDe(a), (std::vector<L>{{19, 0, 22071}, {4, 0, 105060.51}, {16, 127131.51, 0}}));

    // Saved through the editor, each entry in pesos and balanced.
    EditorQueGuarda(editor);
    // 9001 still holds the last case of the table, the dollar invoice, so both vouchers saved here
    // are in dollars and both must come to 127131.51 pesos.
    for (const qint32 id : {9001, 9101}) {
        TRComprobante c;
        ASSERT_TRUE(GetRComprobante(id, c));
        ASSERT_TRUE(AsientaComprobante(c)) << id;
        const qint64 asiento = Entero(
            QStringLiteral("SELECT Id_Asiento FROM ContabRAsientosComprobantes WHERE Id_Comp = %1 AND Estado = 20")
                .arg(id));
        const auto [debe, haber] = Sumas(LineasGrabadas(asiento));
        EXPECT_EQ(debe, haber) << id;
        EXPECT_EQ(debe, ImporteExacto::DesdeTexto(QStringLiteral("127131.51"))) << id;
        // The voucher is in 'D' at 1050.5, but its entry is stored in 'P' at 1.00, since the lines
        // are already converted.
        EXPECT_EQ(Texto(QStringLiteral(
                            "SELECT CONCAT(Divisa, '|', CAST(CotizacionDivisa AS DECIMAL(10, 2))) FROM ContabAsientos "
                            "WHERE Id_Asiento = %1")
                            .arg(asiento)),
                  QStringLiteral("P|1.00"));
    }

    // A dollar voucher without its rate cannot be taken to pesos.
    Comprobante(9002, 12, 1, 2, {{901, 1, 10}}, 2.1, 12.1, 'D', 0);
    // The rate seeded is 0. falta must then name the rate as the missing part, not an account,
    // since choosing an account would not help.
    TFaltaCuentaAsiento falta;
    EXPECT_FALSE(ArmaAsientoCompraVentas(AsientoAutoVentas, false, QStringLiteral("9002"), ventas, a, error, &falta));
    EXPECT_EQ(error, QStringLiteral("El comprobante \n") + GetNombreAbrevYNroComprobante(9002) +
                         QStringLiteral(", en ") + GetDivisaNombre('D') +
                         QStringLiteral(", no posee Cotización.\nImposible generar el Asiento."));
    EXPECT_EQ(falta.Parte, TParteSinCuenta::Cotizacion);
}

namespace {

// The work rows of one voucher as the invoice editor leaves them for its
// save: the header (type, totals, currency; the company's columns are read
// from its row), the lines (article, quantity, unit price, VAT rate), the VAT
// buckets and the other taxes.
struct Trabajo {
    // Chooses the kind of invoice editor that GenerarDeTrabajo creates: sales by default,
    // purchases with TFFCompraArticulos.
    int editor = TFFactArticulos;
    qint32 empresa = 0;
    QStringList cabecera; // "Column = value"
    struct Linea {
        qint32 art;
        double cantidad, precio;
        int tasa;
        double porc;
    };
    QList<Linea> lineas;
    // tasa is the number at the end of the column names: 5 fills PorcIVA5, BaseImpIVA5 and
    // ImporteIVA5.
    struct Cubeta {
        int tasa;
        double porc, base, iva;
    };
    QList<Cubeta> cubetas;
    // A non-taxed concept is stored with EsCptoNoGravado 1 and no Id_GrupoAFIP; the others get 0
    // and group 2. A province of 0 is stored as NULL.
    struct Tributo {
        int anticipo, tributo, provincia; // provincia 0: none
        bool noGravado;
        const char* concepto;
        double base, importe;
    };
    QList<Tributo> tributos;
};

QString Num(double v) { return RealMySqlStr(9, v); }
QString NuloSiCero(int v) { return v == 0 ? QStringLiteral("NULL") : QString::number(v); }

// Seeds the work rows of a new work id and generates the voucher from them,
// as the editor's save does; false when the number was refused.
bool GenerarDeTrabajo(const Trabajo& t, TRComprobante& c)
{
    TEditorFacturador ed(t.editor);
    if (!GetREmpresa(EmpOrdXId, t.empresa, ed.Emp))
        return false;
    // The work row has to exist first, because the statements below find it by its id.
    ed.InsertNuevoTMP();
    const QString tmp = QString::number(ed.IdCompTmp());
    QStringList sets = t.cabecera;
    for (int k = 1; k <= 9; ++k)
        sets << QStringLiteral("PorcIVA%1 = 0, BaseImpIVA%1 = 0, NoGrabadoIVA%1 = 0, ImporteIVA%1 = 0").arg(k);
    // The nine groups of columns are set to 0 above and the used ones assigned again later in the
    // same UPDATE. MySQL works through the list from left to right, so the later value stays.
    for (const Trabajo::Cubeta& b : t.cubetas)
        sets << QStringLiteral("PorcIVA%1 = %2, BaseImpIVA%1 = %3, ImporteIVA%1 = %4")
                    .arg(b.tasa)
                    .arg(Num(b.porc), Num(b.base), Num(b.iva));
    Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante SET %1 WHERE Id_TmpComp = %2")
                        .arg(sets.join(QStringLiteral(", ")), tmp));
    Conexion().exec(QStringLiteral("UPDATE Tmp_Comprobante AS T JOIN Empresas AS E ON E.Id_Empresa = %1 SET "
                                   "T.Id_Empresa = E.Id_Empresa, T.CodEmpresa = E.Codigo, T.EmpresaNombre = E.Nombre, "
                                   "T.CUIT = REPLACE(E.CUIT, '-', ''), T.CodCondIVA = E.CodCondIVA, "
                                   "T.TipoDocEmpresa = E.TipoDocumento WHERE T.Id_TmpComp = %2")
                        .arg(t.empresa)
                        .arg(tmp));
    int renglon = 0;
    // Currency and rate are read from the work heading, so its UPDATE has to run before these rows
    // are added. Two units at 250.01 and 21 % give 500.02 as the line's amount and 250.01 x 21 /
    // 100 = 52.5021 as the VAT of one unit.
    for (const Trabajo::Linea& l : t.lineas)
        Conexion().exec(
            QStringLiteral(
                "INSERT INTO Tmp_ComprobanteDetalle (Id_TmpComp, NroRenglon, Id_Articulo, CodigoArticulo, "
                "Descripcion, Cantidad, Piezas, CantTotal, TotalSinImpuestoIncluido, ImportePantalla, Id_TasaIva, "
                "PorcAlicuotaIVA, ImporteNetoGravadoBase, ImporteIVABase, DivisaArticulo, CotizacionDivisa, "
                "AfectaStock, Estado) SELECT %1, %2, A.Id_Articulo, A.Codigo, A.Descripcion, %3, 1, %3, %4, %5, %6, %7, "
                "%4, %8, T.DivisaComprobante, T.CotizacionDivisaComprobante, 1, 20 FROM Articulos AS A JOIN "
                "Tmp_Comprobante AS T ON T.Id_TmpComp = %1 WHERE A.Id_Articulo = %9")
                .arg(tmp)
                .arg(++renglon)
                .arg(Num(l.cantidad), Num(l.precio), Num(l.cantidad * l.precio))
                .arg(l.tasa)
                .arg(Num(l.porc), Num(l.precio * l.porc / 100))
                .arg(l.art));
    for (const Trabajo::Tributo& o : t.tributos)
        Conexion().exec(QStringLiteral("INSERT INTO TMP_CompOtrosTributos (Id_TmpComp, Id_TipoAnticipoTributo, "
                                       "Id_Tributo, Id_GrupoAFIP, Id_Provincia, EsCptoNoGravado, Concepto, BaseImp, "
                                       "Importe, Estado) VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, 20)")
                            .arg(tmp)
                            .arg(o.anticipo)
                            .arg(o.tributo)
                            .arg(o.noGravado ? QStringLiteral("NULL") : QStringLiteral("2"))
                            .arg(NuloSiCero(o.provincia))
                            .arg(o.noGravado ? 1 : 0)
                            .arg(StrMySqlStr(QString::fromUtf8(o.concepto)), Num(o.base), Num(o.importe)));
    return GenerarComprobanteDeTrabajo(ed, c);
}

} // namespace

TEST_F(Asientos, TheEntriesOfADollarSaleWithPerceptionsAndAPurchaseWithTwoRatesAndANonTaxedConcept)
{
    // The perceptions the company charges and the non-taxed concepts, each
    // with its account.
    AdminSql(schema,
             QStringLiteral(
                 "INSERT INTO ContabCuentas (Id_CuentaContab, Id_Entidad, Codigo, Descripcion, Imputable, "
                 "SaldoHabitual, Id_CCPadre1, Id_CCPadre2) VALUES (30, 1, '51200000', 'IMPUESTOS Y TASAS', 1, 'D', "
                 "25, 26);"
                 "INSERT INTO ContabImputacion (Id_Entidad, Id_GrupoImputacionContab, Id_TipoImputContab, Id_Objeto, "
                 "Id_Provincia, Codigo, Descripcion, Id_CuentaContab1, Id_CuentaContab2) VALUES "
                 "(1, 1, 2, 3, 0, 'PERCIVA', 'PERCEPCION IVA', 12, 19), "
                 "(1, 1, 2, 2, 4, 'PERCIIBBCBA', 'PERCEPCION IIBB CORDOBA', 12, 19), "
                 "(1, 1, 4, NULL, 0, 'NOGRAV', 'CONCEPTOS NO GRAVADOS', 30, 30);"));
    const QStringList fecha{QStringLiteral("Fecha_y_Hora = '2026-11-20 10:30:00'"),
                            QStringLiteral("VENCE = '2026-12-20'"), QStringLiteral("FechaLibroIVA = '2026-11-20'"),
                            QStringLiteral("Id_CondicionPago = 2")};
    // comprobante is checked before the entry, so a fault in generating the voucher is not taken
    // for one in journalising it. In the purchase, 1000 + 400 of goods, 210 + 42 of VAT and 35.5
    // of the non-taxed concept make the supplier's 1687.5.
    struct Caso {
        const char* nombre;
        Trabajo trabajo;
        QString comprobante; // type, currency, rate, total
        std::vector<L> lineas;
    } casos[] = {
        // Two drills at USD 250.01, VAT 105 and perceptions of 15.01 (VAT,
        // no province) and 7.51 (Córdoba) for USD 627.54 at 1,050.50: the
        // cuts leave a cent for the sales line; both perceptions credit the
        // taxes to deposit.
        {"dollar sales invoice with perceptions",
         {TFFactArticulos,
          1,
          fecha + QStringList{QStringLiteral("Tipo = 12"), QStringLiteral("Id_PtoVta = 2"),
                              QStringLiteral("DivisaComprobante = 'D'"),
                              QStringLiteral("CotizacionDivisaComprobante = 1050.5"),
                              QStringLiteral("NetoGravadoFinal = 500.02"),
                              QStringLiteral("TotalSinIVAIncluidoFinal = 500.02"), QStringLiteral("ImporteIVA = 105"),
                              QStringLiteral("ImporteIVAFinal = 105"), QStringLiteral("TotalFinal = 627.54"),
                              QStringLiteral("TotalPantalla = 627.54")},
          {{901, 2, 250.01, 5, 21}},
          {{5, 21, 500.02, 105}},
          {{1, 3, 0, false, "Percepción IVA RG 2408", 500.02, 15.01},
           {1, 2, 4, false, "Percepción IIBB Córdoba", 500.02, 7.51}}},
         QStringLiteral("12|D|1050.5|627.54"),
         {{8, 659230.77, 0}, {19, 0, 23657.25}, {18, 0, 110302.5}, {24, 0, 525271.02}}},
        // Goods at 21 % and 10.5 % and a non-taxed concept, on the
        // supplier's own number: each rate its own input-VAT line (debits of
        // one account stay apart by amount), the supplier credited for the
        // total.
        {"purchase invoice with two rates and a non-taxed concept",
         {TFFCompraArticulos,
          12,
          fecha + QStringList{QStringLiteral("Tipo = 26"), QStringLiteral("NroPtoVta = '0004'"),
                              QStringLiteral("Numero = '00018733'"), QStringLiteral("DivisaComprobante = 'P'"),
                              QStringLiteral("CotizacionDivisaComprobante = 1"),
                              QStringLiteral("NetoGravadoFinal = 1400"),
                              QStringLiteral("TotalSinIVAIncluidoFinal = 1400"), QStringLiteral("ImporteIVA = 252"),
                              QStringLiteral("ImporteIVAFinal = 252"), QStringLiteral("TotalFinal = 1687.5"),
                              QStringLiteral("TotalPantalla = 1687.5")},
          {{901, 1, 1000, 5, 21}, {903, 1, 400, 4, 10.5}},
          {{5, 21, 1000, 210}, {4, 10.5, 400, 42}},
          {{0, 1, 0, true, "Impuestos internos", 0, 35.5}}},
         QStringLiteral("26|P|1|1687.5"),
         {{16, 0, 1687.5}, {30, 35.5, 0}, {10, 42, 0}, {10, 210, 0}, {27, 400, 0}, {27, 1000, 0}}},
    };
    EditorQueGuarda(editor);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TRComprobante comp;
        ASSERT_TRUE(GenerarDeTrabajo(c.trabajo, comp));
        ASSERT_GT(comp.IdComprobante, 0);
        EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', TipoComprobante, Divisa, CotizacionDivisa, Total) FROM "
                                       "Comprobantes WHERE Id_Comprobante = %1")
                            .arg(comp.IdComprobante)),
                  c.comprobante);
        ASSERT_TRUE(AsientaComprobante(comp));
        const qint64 asiento = Entero(
            QStringLiteral("SELECT Id_Asiento FROM ContabRAsientosComprobantes WHERE Id_Comp = %1 AND Estado = 20")
                .arg(comp.IdComprobante));
        const std::vector<L> lineas = LineasGrabadas(asiento);
        // In the dollar sale the perceptions are cut to 15768.00 and 7889.25, together 23657.25,
        // and the VAT is 110302.50. With the net of 500.02 x 1050.5 = 525271.01 they reach
        // 659230.76, while the total converts to 659230.77, so account 24 takes 525271.02.
        EXPECT_EQ(lineas, c.lineas);
        const auto [debe, haber] = Sumas(lineas);
        EXPECT_EQ(debe, haber);
    }
}

TEST_F(Asientos, EveryDemoVoucherBalancesOrIsOneTheServerReportsUnbalanced)
{
    // Every company, rate, tax and means of the demo gets an account, so no
    // build stops for one.
    AdminSql(
        schema,
        QStringLiteral("INSERT INTO ContabImputacion (Id_Entidad, Id_GrupoImputacionContab, Id_TipoImputContab, "
                       "Id_Objeto, Id_Provincia, Codigo, Descripcion, Id_CuentaContab1, Id_CuentaContab2) "
                       "SELECT 1, 2, 20, Id_Empresa, 0, Codigo, Nombre, 8, NULL FROM Empresas UNION ALL "
                       "SELECT 1, 2, 21, Id_Empresa, 0, Codigo, Nombre, 16, NULL FROM Empresas UNION ALL "
                       "SELECT 1, 3, 31, Id_Empresa, 0, Codigo, Nombre, 5, NULL FROM Empresas UNION ALL "
                       "SELECT DISTINCT 1, 1, 1, Id_TasaIVA, 0, CONCAT('IVAdf', Id_TasaIVA), 'IVA', 18, NULL "
                       "FROM ComprobantesTasasIva UNION ALL "
                       "SELECT DISTINCT 1, 1, 1, Id_TasaIVA, 0, CONCAT('IVAcf', Id_TasaIVA), 'IVA', 10, NULL "
                       "FROM ComprobantesTasasIva UNION ALL "
                       "SELECT DISTINCT 1, 1, k.t, o.Id_Tributo, IFNULL(o.Id_Provincia, 0), 'TRIB', 'TRIBUTO', 12, 19 "
                       "FROM ComprobantesFacturasOtrosTributos o JOIN (SELECT 2 AS t UNION SELECT 3) k UNION ALL "
                       "SELECT 1, 1, 3, t.n, 0, 'RET', 'RETENCION', 19, 11 FROM (SELECT 2 AS n UNION SELECT 3 "
                       "UNION SELECT 4 UNION SELECT 5) t UNION ALL "
                       "SELECT 1, 1, 4, NULL, 0, 'NOGRAV', 'NO GRAVADOS', 27, 24"));
    // Problems are collected as texts and compared with empty lists at the end, so one run names
    // all the vouchers concerned.
    QStringList desbalanceados, sinArmar;
    int armados = 0;
    QSqlQuery q = Conexion().query(QStringLiteral(
        "SELECT Id_Comprobante, TipoComprobante, ChkComprobanteBalancea(Id_Comprobante) AS Dif FROM Comprobantes "
        "WHERE Id_Entidad = 1 AND Estado <> 22 ORDER BY Id_Comprobante"));
    // The rows are copied out first, so that no query is half read while the builders run theirs.
    std::vector<std::tuple<qint32, quint8, double>> comprobantes;
    while (q.next())
        comprobantes.emplace_back(q.value(0).toInt(), quint8(q.value(1).toInt()), q.value(2).toDouble());
    for (const auto& [id, tipoComp, dif] : comprobantes) {
        quint8 tipo = 0;
        SetOfTipoComprobante so;
        if (!TipoAsientoDeComprobante(tipoComp, tipo, so))
            continue;
        TAsientoConDetalle a;
        QString error;
        TFaltaCuentaAsiento falta;
        // Sales and purchases go to one builder and the remaining kinds, collections and payments,
        // to the other; only the first needs the set of voucher types.
        const bool ok = tipo == AsientoAutoVentas || tipo == AsientoAutoCompras
                            ? ArmaAsientoCompraVentas(tipo, false, QString::number(id), so, a, error, &falta)
                            : ArmaAsientoCobrosPagos(tipo, false, QString::number(id), a, error, &falta);
        // A sale on credit to no company (a final consumer) has no account
        // to take it: it stops, and makes no entry at all.
        if (!ok && !(falta.Parte == TParteSinCuenta::Empresa && falta.IdObjeto == 0))
            sinArmar << QStringLiteral("%1: %2").arg(id).arg(error);
        if (!ok)
            continue;
        ++armados;
        const auto [debe, haber] = Sumas(LineasDe(a));
        // An entry that does not balance is reported only when the server finds the voucher itself
        // in balance, that is, a difference under half a cent. Otherwise the gap comes from the
        // voucher's own data.
        if (debe != haber && qAbs(dif) < 0.005)
            desbalanceados << QStringLiteral("%1 (%2): %3 / %4").arg(id).arg(tipoComp).arg(debe.texto(), haber.texto());
    }
    // Without this, the two empty lists would also pass if no entry had been built at all.
    EXPECT_GT(armados, 5);
    EXPECT_EQ(sinArmar, QStringList());
    EXPECT_EQ(desbalanceados, QStringList());
}

// Both vouchers are seeded with the helper's 21 % row and then moved to rate 6 at 27 %, which has
// no account: 27 % of 1000 is 270 and of 100 is 27. Because the picker reads respuesta by
// reference, the test can cancel first and accept later.
TEST_F(Asientos, AMissingVatRateAccountIsAnsweredThroughThePickerOnce)
{
    Comprobante(9001, 12, 1, 2, {{901, 1, 1000}}, 270, 1270);
    Comprobante(9002, 12, 1, 2, {{901, 1, 100}}, 27, 127);
    AdminSql(schema, QStringLiteral("UPDATE ComprobantesTasasIva SET Id_TasaIVA = 6, PorcIVA = 27 WHERE "
                                    "Id_Comprobante IN (9001, 9002)"));
    QStringList titulos;
    quint8 respuesta = 1;
    SetSelectorCuentaContable([&](const QString& t, qint32& id, bool) {
        titulos << t;
        id = 18;
        return respuesta;
    });
    int inspecciones = 0;
    EditorQueGuarda(editor);
    comprobantes.VerComprobante = [&](qint32) { ++inspecciones; };
    const QString motivo = QStringLiteral("Imposible generar Asiento : La tasa de IVA %27 en el comprobante \n");
    const QString fin = QStringLiteral(", no posee Cuenta asignada.\nImposible generar el Asiento.");

    // Cancelled: told once, nothing assigned, no entry.
    respuesta = 2;
    // The picker sets id to 18 even when it answers 2, so this half shows that an account coming
    // with a cancelled answer is ignored. The rate stays unassigned, and the picker is asked again
    // for the second voucher.
    TRComprobante c;
    ASSERT_TRUE(GetRComprobante(9002, c));
    Avisos cancelado;
    EXPECT_FALSE(AsientaComprobante(c, &cancelado.p));
    EXPECT_EQ(cancelado.textos, QStringList{motivo + GetNombreAbrevYNroComprobante(9002) + fin});
    EXPECT_EQ(titulos.size(), 1);
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientos")), 0);

    // Accepted: the rate takes the account and the entry is built again.
    respuesta = 1;
    titulos.clear();
    ASSERT_TRUE(GetRComprobante(9001, c));
    Avisos a;
    ASSERT_TRUE(AsientaComprobante(c, &a.p));
    EXPECT_EQ(a.textos, QStringList{motivo + GetNombreAbrevYNroComprobante(9001) + fin});
    // One title means one question: after the account is stored the second build finds it and goes
    // on to the editor.
    EXPECT_EQ(titulos, QStringList{QStringLiteral("Imputar Cuenta a IVAdf27 - IVA DEBITO FISCAL 27%")});
    EXPECT_EQ(inspecciones, 0);
    EXPECT_EQ(Entero(QStringLiteral("SELECT GetIdCuentaIVADebito(1, 6)")), 18);
    const qint64 asiento = Entero(
        QStringLiteral("SELECT Id_Asiento FROM ContabRAsientosComprobantes WHERE Id_Comp = 9001 AND Estado = 20"));
    EXPECT_EQ(LineasGrabadas(asiento), (std::vector<L>{{8, 1270, 0}, {18, 0, 270}, {24, 0, 1000}}));
}

// The entry belongs to 2026 and the active year is then moved to 2027. What counts is the date it
// was saved with, so neither a new date in 2027 nor a direct call to the functions below the
// editor may touch it.
TEST_F(Asientos, AnEntryOfAFiscalYearNotActiveIsNeitherChangedNorDeleted)
{
    qint32 nro = 0;
    const qint32 id =
        InsertAsiento(Cabecera(QStringLiteral("VENTA NOVIEMBRE")), Det({{4, 500, 0}, {24, 0, 500}}), QString(), nro);
    AdminSql(schema, QStringLiteral("INSERT INTO ContabEjercicios (Id_Ejercicio, Id_Entidad, Periodo, FDesde, FHasta, "
                                    "Numero) VALUES (2, 1, 'Ejercicio 2027', '2027-01-01', '2027-12-31', 2); "
                                    "UPDATE ContabDatos SET Id_EjercicioActivo = 2 WHERE Id_Entidad = 1"));
    // Read again because the active year was changed behind the module, which would otherwise go
    // on with 2026.
    AbrirTablaContabDatos();
    const QString msj = QStringLiteral("20/11/2026") + MsjFueraDelPeriodo + QStringLiteral("Ejercicio 2027");

    // A change dated into the active year is still a change of the closed one.
    TEditorAsiento e;
    ASSERT_TRUE(e.AbrirMuestra(id));
    e.Modificar();
    e.Cabecera.Fecha = EncodeDate(2027, 3, 1);
    e.SetDebe(0, 900);
    e.SetHaber(1, 900);
    Avisos modif;
    EXPECT_FALSE(e.Terminar(modif.p));
    EXPECT_EQ(modif.textos, QStringList{msj});
    // No question was kept, so the refusal comes before the user is asked to confirm.
    EXPECT_EQ(modif.preguntas, QStringList());
    Avisos borrar;
    EXPECT_FALSE(e.Eliminar(borrar.p));
    EXPECT_EQ(borrar.textos, QStringList{msj});
    EXPECT_EQ(borrar.preguntas, QStringList());
    // Below the editor, the same.
    EXPECT_FALSE(EliminarAsiento(id));
    TRAsiento c;
    ASSERT_TRUE(GetRAsiento(id, c));
    c.Fecha = EncodeDate(2027, 3, 1);
    // The two functions refuse differently: EliminarAsiento returns false, while UpdateAsiento
    // throws ErrorAlUsuario, which callers have to catch apart from DbError.
    EXPECT_THROW(UpdateAsiento(c, Det({{4, 900, 0}, {24, 0, 900}})), ErrorAlUsuario);
    EXPECT_EQ(LineasGrabadas(id), (std::vector<L>{{4, 500, 0}, {24, 0, 500}}));
    EXPECT_EQ(
        Texto(QStringLiteral("SELECT CONCAT_WS('|', Fecha, Estado) FROM ContabAsientos WHERE Id_Asiento = %1").arg(id)),
        QStringLiteral("2026-11-20|20"));

    // With its year active again, it can go.
    AdminSql(schema, QStringLiteral("UPDATE ContabDatos SET Id_EjercicioActivo = 1 WHERE Id_Entidad = 1"));
    AbrirTablaContabDatos();
    TEditorAsiento otra;
    ASSERT_TRUE(otra.AbrirMuestra(id));
    Avisos si;
    EXPECT_TRUE(otra.Eliminar(si.p));
    // Deleting marks the heading with state 22; the row stays in the table.
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM ContabAsientos WHERE Id_Asiento = %1").arg(id)), 22);
}

TEST_F(Asientos, TheKeyRefusesADuplicateNumberWhateverPathWritesIt)
{
    qint32 nro = 0;
    InsertAsiento(Cabecera(QStringLiteral("PRIMERO")), Det({{4, 10, 0}, {24, 0, 10}}), QString(), nro);
    ASSERT_EQ(nro, 1);
    // The next number moved back behind the save's back.
    AdminSql(schema, QStringLiteral("UPDATE ContabDatos SET ProxNroAsiento = 1 WHERE Id_Entidad = 1"));
    qint32 otro = 0;
    // A try block instead of EXPECT_THROW, because the error's own code matters: 1062 is MySQL's
    // duplicate key, so a failure of another kind does not pass for it.
    try {
        InsertAsiento(Cabecera(QStringLiteral("SEGUNDO")), Det({{4, 20, 0}, {24, 0, 20}}), QString(), otro);
        ADD_FAILURE() << "a second entry number 1 was written";
    } catch (const DbError& e) {
        EXPECT_EQ(e.nativeCode(), 1062);
    }
    // The refused save leaves nothing behind: one entry, its two lines, and a next number of 1,
    // the value set above, not 2.
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientos")), 1);
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabAsientosDetalle")), 2);
    EXPECT_EQ(Entero(QStringLiteral("SELECT ProxNroAsiento FROM ContabDatos WHERE Id_Entidad = 1")), 1);
    EXPECT_TRUE(SinTablasBloqueadas(schema));
    // A statement of its own, outside the numbering lock.
    EXPECT_THROW(Conexion().exec(QStringLiteral("INSERT INTO ContabAsientos (Id_Entidad, Id_Ejercicio, Fecha, "
                                                "NroAsiento, Concepto) VALUES (1, 1, '2026-11-21', 1, 'A MANO')")),
                 DbError);
    // Another company or another fiscal year has a number 1 of its own.
    EXPECT_NO_THROW(Conexion().exec(
        QStringLiteral("INSERT INTO ContabAsientos (Id_Entidad, Id_Ejercicio, Fecha, NroAsiento, Concepto) VALUES "
                       "(2, 1, '2026-11-21', 1, 'OTRA EMPRESA'), (1, 2, '2027-01-02', 1, 'OTRO EJERCICIO')")));
}
