// The accounting of the demo company on the real server: the settings row
// and its first opening, the codes of the chart, the fiscal year, the
// deletion of an entry with its links, the assignments and the look-ups of
// the database.
//
// Demo company 1: fiscal year 1 "Ejercicio 2026" (the calendar year 2026),
// a chart of 27 accounts (ACTIVO 10000000 ... COMPRAS DE MERCADERIAS
// 51100000; CAJA CHICA 11104000 deleted) and assignments for customer 1,
// supplier 12, bank 22, cash, cheques, VAT rates 4 and 5 and withholdings.
// Company 2 has no accounting.
#include "accounting/Contab.h"
#include "accounting/PlanDeCuentas.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/ServiciosDataModule.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/seam/AppError.h"
#include "core/text/Textos.h"
#include "support/ColumnasTabla.h"
#include "support/LogPrueba.h"
#include "support/QStringPrint.h"
#include "support/ScriptedSeam.h"
#include "support/TestDb.h"
#include "vouchers/Comprobantes.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

// Runs the accounting functions against a real company schema and compares their results with what
// the tables hold afterwards. The fixture makes a new schema for each test and connects the module
// to company 1; tests about a company without accounting reconnect to company 2. Changes go
// through the functions under test, while Texto and Entero read the result through a session of
// their own. Injected faults, the account picker and the active fiscal year are shared state
// outside the fixture, so they are reset around each test. Avisos collects the messages meant for
// the user.
struct Avisos {
    QStringList textos;
    TPreguntasPantalla p;
    Avisos()
    {
        p.Avisar = [this](const TMensajePantalla& m) { textos << m.Texto; };
    }
};

class Contab : public ::testing::Test {
protected:
    void SetUp() override
    {
        schema = FreshCompany(QStringLiteral("contab"), true);
        ConnectModule(schema, 1, 1);
        DtModContab->DatosAbiertos = false;
        // The active year is a global, so a year found by an earlier test would still be there.
        // With 0, a test sees a year only if its own calls load it.
        IdEjercicioActivo = 0;
    }
    void TearDown() override
    {
        QuitarFallasInyectadas();
        // A picker set by a test can hold references to that test's local variables, so it must
        // not outlive the test.
        SetSelectorCuentaContable({});
        LiberarDataModule();
    }
    QString Texto(const QString& sql) { return OtraSesion(schema).Valor(sql).toString(); }
    qint64 Entero(const QString& sql) { return OtraSesion(schema).Valor(sql).toLongLong(); }

    QString schema;
    ScriptedSeam seam;
};

} // namespace

TEST_F(Contab, TheMapsAgreeWithTheirTables)
{
    const MapaColumnas* mapas[] = {&ColumnasContabDatos(),
                                   &ColumnasContabEjercicios(),
                                   &ColumnasContabCuentas(),
                                   &ColumnasContabAsientos(),
                                   &ColumnasContabAsientosDetalle(),
                                   &ColumnasContabImputacion(),
                                   &ColumnasContabRAsientosComprobantes()};
    // An empty text means that map and table agree. The table name is added to the message because
    // the loop has one expectation for the seven maps.
    for (const MapaColumnas* m : mapas)
        EXPECT_EQ(DiferenciasConTabla(*m), QString()) << m->tabla().toStdString();
}

TEST_F(Contab, ACompanyWithoutSettingsGetsOneRowWithTheDefaultsAtItsFirstOpening)
{
    LiberarDataModule();
    ConnectModule(schema, 2, 1);
    const QString filas = QStringLiteral("SELECT COUNT(*) FROM ContabDatos WHERE Id_Entidad = 2");
    ASSERT_EQ(Entero(filas), 0);
    Avisos a;
    AbrirTablaContabDatos(&a.p);
    // The second opening must find the row the first one made: the count below stays 1, while the
    // message about the missing fiscal year comes again.
    AbrirTablaContabDatos(&a.p);
    EXPECT_EQ(GetLargoCodCuentas(), 8);
    EXPECT_EQ(Entero(filas), 1);
    const TRContabDatos& d = DtModContab->Datos;
    EXPECT_EQ(d.IdEntidad, 2);
    EXPECT_EQ(d.PCCantidadNiveles, 5);
    EXPECT_EQ((QList<int>{d.PCLargoNivel1, d.PCLargoNivel2, d.PCLargoNivel3, d.PCLargoNivel4, d.PCLargoNivel5,
                          d.PCLargoNivel6, d.PCLargoNivel7}),
              (QList<int>{1, 1, 1, 2, 3, 3, 3}));
    EXPECT_EQ(d.MaskCuenta, QStringLiteral("#.#.#/##/###"));
    EXPECT_EQ(d.ProxNroAsiento, 1);
    EXPECT_FALSE(d.GeneraAsientosAuto);
    EXPECT_FALSE(d.PreguntaImputacionCtaNuevoObjeto);
    // No fiscal year: told at every opening, the id stays 0.
    EXPECT_EQ(a.textos, (QStringList{MsjSinEjercicios, MsjSinEjercicios}));
    EXPECT_EQ(IdEjercicioActivo, 0);
    EXPECT_FALSE(UsaAsientosAutomaticos());
    EXPECT_EQ(GetProxNroAsiento(), 1);
}

TEST_F(Contab, ASettingsRowThatCannotBeMadeIsTriedOnceThenRaises)
{
    LiberarDataModule();
    ConnectModule(schema, 2, 1);
    // One rule answers one INSERT. With a single rule a hidden second attempt would succeed and go
    // unnoticed, so two are set.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("ContabDatos"));
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("ContabDatos"));
    EXPECT_THROW(AbrirTablaContabDatos(), AppError);
    // The second rule was never reached: one attempt.
    EXPECT_TRUE(HayFallasPendientes());
    QuitarFallasInyectadas();
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabDatos WHERE Id_Entidad = 2")), 0);
    // The earlier failure is not remembered: once the faults are gone, the same company gets its
    // row.
    EXPECT_TRUE(InicContabDatos());
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabDatos WHERE Id_Entidad = 2")), 1);
}

TEST_F(Contab, TheNextEntryNumberIsTakenByOneStatementOnTheServer)
{
    EXPECT_EQ(GetProxNroAsiento(), 1);
    // Another workstation takes a number meanwhile; ours is not lost.
    OtraSesion(schema).Exec(QStringLiteral("UPDATE ContabDatos SET ProxNroAsiento = ProxNroAsiento + 1"));
    RegistrarSentencias();
    SetProxNroAsiento();
    QList<TSentenciaVista> escritas;
    for (const TSentenciaVista& s : SentenciasRegistradas())
        if (s.verbo != QLatin1String("SELECT"))
            escritas << s;
    QuitarFallasInyectadas();
    EXPECT_EQ(escritas, (QList<TSentenciaVista>{{QStringLiteral("UPDATE"), QStringLiteral("ContabDatos")}}));
    EXPECT_EQ(DtModContab->Datos.ProxNroAsiento, 3);
    EXPECT_EQ(Entero(QStringLiteral("SELECT ProxNroAsiento FROM ContabDatos WHERE Id_Entidad = 1")), 3);
}

TEST_F(Contab, FormatWithTheWorkstationsSeparators)
{
    // The expected texts are built from the workstation's own separator, so the test does not
    // depend on the regional settings of the machine it runs on.
    const QString s = QString(SeparadorFechaPuesto());
    EXPECT_EQ(FormatCuenta(QStringLiteral("11102001")),
              QStringLiteral("1.1.1") + s + QStringLiteral("02") + s + QStringLiteral("001"));
    EXPECT_EQ(FormatCuenta(QStringLiteral("111")),
              QStringLiteral("1.1.1") + s + QStringLiteral("__") + s + QStringLiteral("___"));
}

TEST_F(Contab, TheNextFreeCodeOfALevel)
{
    // The search steps the given level until it meets a code no live account uses. From 11100000
    // at level 4 it passes 11101000, 11102000 and 11103000 and stops at 11104000. From 19000000 at
    // level 2 the digit is already 9, so there is no candidate and the result is false.
    struct Caso {
        const char* desde;
        int nivel;
        const char* libre; // empty: none
    } casos[] = {
        {"10000000", 1, "30000000"}, // 20000000 is used
        {"", 1, "30000000"},         // 10000000 and 20000000 are used
        {"11100000", 4, "11104000"}, // the deleted account's code is free
        {"11000000", 2, "12000000"}, {"51100000", 3, "51200000"}, {"19000000", 2, ""},
    };
    for (const Caso& c : casos) {
        Avisos a;
        // Starts with a value that is no code, to show that the output is overwritten in both
        // outcomes and left empty when nothing is free.
        QString cod = QStringLiteral("x");
        EXPECT_EQ(SugerirProxNroCuenta(QString::fromLatin1(c.desde), c.nivel, cod, &a.p), *c.libre != 0) << c.desde;
        EXPECT_EQ(cod, QString::fromLatin1(c.libre)) << c.desde;
    }
    EXPECT_TRUE(ExisteCuenta(QStringLiteral("20000000")));
    EXPECT_FALSE(ExisteCuenta(QStringLiteral("11104000")));
    EXPECT_FALSE(ExisteCuenta(QString()));
    // The whole code is compared: seven digits are not completed to 20000000.
    EXPECT_FALSE(ExisteCuenta(QStringLiteral("2000000")));
}

TEST_F(Contab, ReadingAnAccount)
{
    // An account of company 2, found only by id.
    AdminSql(schema, QStringLiteral("INSERT INTO ContabCuentas (Id_CuentaContab, Id_Entidad, Codigo, Descripcion) "
                                    "VALUES (90, 2, '11000000', 'ACTIVO CORRIENTE');"));
    // A code is brought to the code length first: 11 is filled to 11000000, and 111010009 is cut
    // to 11101000. The search by code stays within the connected company, so 11 gives account 2
    // and not account 90, which has the same code in company 2. A search by id has no such limit.
    // Descriptions match regardless of case, and quotes inside them are plain data.
    struct Caso {
        TCuentasOrdenadasX por;
        QVariant valor;
        qint32 id; // 0: not found
    } casos[] = {
        {CtaOrdXCodigo, QStringLiteral("11"), 2},
        {CtaOrdXCodigo, QStringLiteral("111010009"), 4}, // cut to the code length
        {CtaOrdXCodigo, QStringLiteral("11104"), 0},     // deleted
        {CtaOrdXId, 28, 28},
        {CtaOrdXId, 90, 90},
        {CtaOrdXDescripcion, QStringLiteral("proveedores"), 16},
        {CtaOrdXDescripcion, QStringLiteral("CAJA CHICA (DADA DE BAJA)"), 0},
        {CtaOrdXDescripcion, QStringLiteral("x' OR '1'='1"), 0},
        {CtaOrdXId, 0, 0},
    };
    for (const Caso& c : casos) {
        TRCuentaContable cta;
        // A leftover id of 77 shows that a failed search resets the record: the id must come back
        // as 0, so a caller cannot go on with the previous account.
        cta.IdCuentaContab = 77;
        EXPECT_EQ(GetRCuentaContable(c.por, c.valor, cta), c.id != 0) << c.valor.toString().toStdString();
        EXPECT_EQ(cta.IdCuentaContab, c.id) << c.valor.toString().toStdString();
    }
    TRCuentaContable cta;
    ASSERT_TRUE(GetRCuentaContable(CtaOrdXId, 16, cta));
    EXPECT_EQ(cta.Codigo, QStringLiteral("21101000"));
    EXPECT_EQ(cta.Descripcion, QStringLiteral("PROVEEDORES"));
    EXPECT_TRUE(cta.Imputable);
    EXPECT_TRUE(cta.Habilitada);
    EXPECT_EQ(cta.SaldoHabitual, 'H');
    // The depth is the number of ancestors, here 13, 14 and 15. Asking for a parent below that
    // depth gives 0.
    EXPECT_EQ(cta.Profundidad(), 3);
    EXPECT_EQ((QList<qint32>{cta.Padre(1), cta.Padre(2), cta.Padre(3), cta.Padre(4)}), (QList<qint32>{13, 14, 15, 0}));
    EXPECT_EQ(cta.Estado, 20);

    // Id 0 stands for no account and still gives a code of full length, all zeros, while its
    // description is empty.
    EXPECT_EQ(GetCodigoCuenta(0), QStringLiteral("00000000"));
    EXPECT_EQ(GetCodigoCuenta(16), QStringLiteral("21101000"));
    EXPECT_EQ(GetDescripcionCuenta(0), QString());
    EXPECT_EQ(GetDescripcionCuenta(16), QStringLiteral("PROVEEDORES"));
}

TEST_F(Contab, SubAccountsAreCountedBeyondTwoHundredAndFiftyFive)
{
    EXPECT_EQ(GetCantidadSubCuentas(0), 0);
    EXPECT_EQ(GetCantidadSubCuentas(1), 11); // the deleted one left out
    EXPECT_EQ(GetCantidadSubCuentas(3), 3);
    EXPECT_EQ(GetCantidadSubCuentas(16), 0);
    // The 300 new accounts have 1, 2 and 9 as ancestors, with codes from 11300001 to 11300300.
    // Descendants count at any depth, so account 9 goes from 3 to 303 and account 1 from 11 to
    // 311. A count kept in eight bits would turn 303 into 47. The table seq_1_to_300 comes from
    // MariaDB's sequence engine.
    AdminSql(schema, QStringLiteral("INSERT INTO ContabCuentas (Id_Entidad, Codigo, Descripcion, Id_CCPadre1, "
                                    "Id_CCPadre2, Id_CCPadre3)\n"
                                    "SELECT 1, CONCAT('113', LPAD(seq, 5, '0')), CONCAT('CUENTA ', seq), 1, 2, 9\n"
                                    "FROM seq_1_to_300;"));
    EXPECT_EQ(GetCantidadSubCuentas(9), 303);
    EXPECT_EQ(GetCantidadSubCuentas(1), 311);
}

TEST_F(Contab, TheActiveFiscalYearAndItsBounds)
{
    Avisos a;
    // This opening is what loads the active year. SetUp left it at 0, and the calls below depend
    // on it.
    AbrirTablaContabDatos(&a.p);
    EXPECT_EQ(a.textos, QStringList());
    EXPECT_EQ(IdEjercicioActivo, 1);
    EXPECT_EQ(GetIdEjercicioActivo(), 1);
    EXPECT_EQ(GetPeriodoEjercicioStr(1), QStringLiteral("Ejercicio 2026"));
    EXPECT_EQ(GetPeriodoEjercicioStr(9), QString());
    TDateTime desde = 0, hasta = 0;
    SetFechasPeriodoEjecicioActivo(desde, hasta);
    EXPECT_EQ(desde, EncodeDate(2026, 1, 1));
    EXPECT_EQ(hasta, EncodeDate(2026, 12, 31));
    // Only the day counts, so 0.75, which is 18:00, still falls inside the last day. A date of 0
    // is outside the year as well, but it gives no message even when messages are asked for.
    struct Caso {
        TDateTime fecha;
        bool dentro;
        QString aviso;
    } casos[] = {
        {EncodeDate(2026, 1, 1), true, {}},
        {EncodeDate(2026, 12, 31) + 0.75, true, {}}, // the last day, in the evening
        {EncodeDate(2027, 1, 1), false,
         QStringLiteral("01/01/2027 se encuentra fuera del periodo correspondiente al Ejercicio Ejercicio 2026")},
        {EncodeDate(2025, 12, 31), false,
         QStringLiteral("31/12/2025 se encuentra fuera del periodo correspondiente al Ejercicio Ejercicio 2026")},
        {0, false, {}},
    };
    for (const Caso& c : casos)
        for (bool emite : {false, true}) {
            Avisos b;
            EXPECT_EQ(ChkFechaEnPeriodoEjecicioActivo(c.fecha, emite, &b.p), c.dentro) << c.fecha;
            EXPECT_EQ(b.textos, emite && !c.aviso.isEmpty() ? QStringList{c.aviso} : QStringList()) << c.fecha;
        }
}

TEST_F(Contab, DeletingAnEntryFreesItsVouchersOrChangesNothing)
{
    const qint64 comp1 = Entero(QStringLiteral("SELECT MIN(Id_Comprobante) FROM Comprobantes"));
    const qint64 comp2 = Entero(QStringLiteral("SELECT MIN(Id_Comprobante) FROM Comprobantes WHERE Id_Comprobante > ") +
                                QString::number(comp1));
    // The three lines balance: 121000 on the debit side against 100000 plus 21000 on the credit
    // side. Two vouchers are linked afterwards, so the deletion has several rows to change in both
    // dependent tables.
    AdminSql(
        schema,
        QStringLiteral("INSERT INTO ContabAsientos (Id_Asiento, Id_Entidad, Id_Ejercicio, Fecha, NroAsiento, Concepto) "
                       "VALUES (5, 1, 1, '2026-11-30', 12, 'Venta');\n"
                       "INSERT INTO ContabAsientosDetalle (Id_Entidad, Id_Ejercicio, Fecha, Id_Asiento, "
                       "Id_CuentaContab, ValorDebe, ValorHaber) VALUES "
                       "(1, 1, '2026-11-30', 5, 8, 121000, 0), (1, 1, '2026-11-30', 5, 24, 0, 100000),"
                       "(1, 1, '2026-11-30', 5, 18, 0, 21000);"));
    const QString lista = QString::number(comp1) + QLatin1Char(',') + QString::number(comp2);
    InsertRelacionAsientoComprobante(5, lista);
    // Gives one 1 for each link whose stored voucher type equals the type the database finds for
    // that voucher. The caller passes only ids, so the type has to be filled in during the insert.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(TipoComp = GetTipoComprobante(Id_Comp)) FROM "
                                   "ContabRAsientosComprobantes")),
              QStringLiteral("1,1"));
    EXPECT_TRUE(ComprobanteTieneAsientoAsignado(qint32(comp1)));
    QString ids;
    GetCompIdsDelAsiento(5, ids);
    EXPECT_EQ(ids, lista);
    EXPECT_EQ(GetNroAsiento(5), 12);
    EXPECT_EQ(GetNroAsiento(0), 0);
    EXPECT_EQ(GetUltIdAsiento(), 5);

    // Packs the states of the three tables into one text, in the order entry, lines, links. Before
    // the deletion it reads 20|20,20,20|20,20, so a single changed row shows up in the comparison.
    const QString estados = QStringLiteral("SELECT CONCAT((SELECT GROUP_CONCAT(Estado) FROM ContabAsientos), '|', "
                                           "(SELECT GROUP_CONCAT(Estado) FROM ContabAsientosDetalle), '|', "
                                           "(SELECT GROUP_CONCAT(Estado) FROM ContabRAsientosComprobantes))");
    // A failure on any statement leaves the three tables as they were.
    for (const char* tabla : {"ContabAsientos", "ContabAsientosDetalle", "ContabRAsientosComprobantes"}) {
        InyectarFalla(QStringLiteral("UPDATE"), QString::fromLatin1(tabla));
        EXPECT_FALSE(EliminarAsiento(5)) << tabla;
        QuitarFallasInyectadas();
        EXPECT_EQ(Texto(estados), QStringLiteral("20|20,20,20|20,20")) << tabla;
    }
    EXPECT_TRUE(ComprobanteTieneAsientoAsignado(qint32(comp1)));

    EXPECT_FALSE(EliminarAsiento(0));
    EXPECT_TRUE(EliminarAsiento(5));
    // Deleting keeps the rows and sets their state to 22. Look-ups therefore have to filter by
    // state, as the next checks show for the links.
    EXPECT_EQ(Texto(estados), QStringLiteral("22|22,22,22|22,22"));
    EXPECT_FALSE(ComprobanteTieneAsientoAsignado(qint32(comp1)));
    GetCompIdsDelAsiento(5, ids);
    EXPECT_EQ(ids, QString());
    EXPECT_EQ(
        Entero(QStringLiteral("SELECT ComprobanteEnAsientoContable(") + QString::number(comp2) + QStringLiteral(")")),
        0);
}

TEST_F(Contab, AVoucherListOfAnythingButIdsLinksNothing)
{
    // Only digits separated by single commas are accepted. Even a blank after the comma, an empty
    // item or a lone comma is refused, and the refusal is an exception and not a silent skip.
    for (const char* lista : {"1) OR (1=1", "1,,2", "1, 2", "(1,2)", "1;DELETE FROM Comprobantes", ","})
        EXPECT_THROW(InsertRelacionAsientoComprobante(5, QString::fromLatin1(lista)), SqlTextoRechazado) << lista;
    // An empty list is valid and means there is nothing to link: no exception and no row.
    InsertRelacionAsientoComprobante(5, QString());
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabRAsientosComprobantes")), 0);
}

TEST_F(Contab, AFailedLookUpNeverBlocksAnAnnulment)
{
    const qint64 comp = Entero(QStringLiteral("SELECT MIN(Id_Comprobante) FROM Comprobantes"));
    InsertRelacionAsientoComprobante(7, QString::number(comp));
    EXPECT_TRUE(ComprobanteTieneAsientoAsignado(qint32(comp)));
    InyectarFalla(QStringLiteral("SELECT"), QStringLiteral("ContabRAsientosComprobantes"));
    EXPECT_FALSE(ComprobanteTieneAsientoAsignado(qint32(comp)));
    // The fault has been used up, which proves that the false above came from the failed query and
    // not from a path that never asked the server.
    EXPECT_FALSE(HayFallasPendientes());
    EXPECT_TRUE(UltimaLineaLog().startsWith(QStringLiteral("ComprobanteTieneAsientoAsignado: ")))
        << UltimaLineaLog().toStdString();
    // Without a module the functions must return their neutral value, false or 0, and not use the
    // null pointer. The real pointer is kept and put back at the end because TearDown still has to
    // release the module.
    TDtModContab* m = DtModContab;
    DtModContab = nullptr;
    EXPECT_FALSE(ComprobanteTieneAsientoAsignado(qint32(comp)));
    EXPECT_FALSE(EliminarAsiento(7));
    EXPECT_FALSE(InicContabDatos());
    EXPECT_EQ(GetCantidadImputacionContables(20, 1), 0);
    DtModContab = m;
}

TEST_F(Contab, AnAssignmentGoesIntoTheColumnOfItsNumber)
{
    // Numbers 1 to 3 choose the numbered columns, 4 the opening column and 5 the closing one. Any
    // other number, such as 0 or 9, falls back to the first column. Account 0 is stored as NULL,
    // so the row exists with five empty account columns.
    struct Caso {
        quint8 nro;
        qint64 cuenta;
        const char* columnas; // the five account columns
    } casos[] = {
        {1, 16, "16,-,-,-,-"}, {2, 16, "-,16,-,-,-"}, {3, 16, "-,-,16,-,-"}, {4, 16, "-,-,-,16,-"},
        {5, 16, "-,-,-,-,16"}, {9, 16, "16,-,-,-,-"}, {0, 16, "16,-,-,-,-"}, {2, 0, "-,-,-,-,-"},
    };
    qint64 objeto = 500;
    for (const Caso& c : casos) {
        // A new object for each case, so the query by Id_Objeto finds exactly one row and the
        // count below is 1.
        ++objeto;
        InsertImputacionContable(2, 22, objeto, QStringLiteral("ART-") + QString::number(objeto),
                                 QStringLiteral("Llave de impacto 1/2\""), c.nro, c.cuenta);
        EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS(',', IFNULL(Id_CuentaContab1,'-'), "
                                       "IFNULL(Id_CuentaContab2,'-'), IFNULL(Id_CuentaContab3,'-'), "
                                       "IFNULL(Id_CuentaContabAper,'-'), IFNULL(Id_CuentaContabCierre,'-')) "
                                       "FROM ContabImputacion WHERE Id_Objeto = ") +
                        QString::number(objeto)),
                  QString::fromLatin1(c.columnas))
            << int(c.nro);
        EXPECT_EQ(GetCantidadImputacionContables(22, objeto), 1);
        EXPECT_EQ(GetIdCuentaContableObjeto(22, objeto), 1);
    }
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_Entidad, Id_GrupoImputacionContab, Id_TipoImputContab, "
                                   "Codigo, Descripcion, Estado) FROM ContabImputacion WHERE Id_Objeto = 501")),
              QStringLiteral("1|2|22|ART-501|Llave de impacto 1/2\"|20"));
    // Group, kind and object 0 are stored as NULL.
    InsertImputacionContable(0, 0, 0, QString(), QString(), 1, 4);
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabImputacion WHERE Id_GrupoImputacionContab IS NULL "
                                    "AND Id_TipoImputContab IS NULL AND Id_Objeto IS NULL AND Codigo IS NULL")),
              1);
    // Only a deleted row: none.
    AdminSql(schema, QStringLiteral("UPDATE ContabImputacion SET Estado = 22 WHERE Id_Objeto = 501;"));
    EXPECT_EQ(GetCantidadImputacionContables(22, 501), 0);
    EXPECT_EQ(GetCantidadImputacionContables(21, 12), 1);
}

TEST_F(Contab, AssigningAnAccountToACompanyByItsClass)
{
    // Gives company 17 another class, one that must still be assigned under group 2 and kind 21,
    // like company 13.
    AdminSql(schema, QStringLiteral("UPDATE Empresas SET Clase = 'E' WHERE Id_Empresa = 17;"));
    QStringList titulos;
    qint32 elegida = 16;
    // Replaces the account dialog. It notes the title and whether only postable accounts are
    // offered, hands back the chosen account through id and returns 1 for accepted.
    SetSelectorCuentaContable([&](const QString& titulo, qint32& id, bool soloImputables) {
        titulos << titulo + (soloImputables ? QStringLiteral(" [imputables]") : QString());
        id = elegida;
        return quint8(1);
    });
    // The class of the company decides group and kind: 2 and 21 for companies 13 and 17, 3 and 31
    // for the bank, 2 and 20 for company 2. A seller is refused with a message, while id 0 and an
    // unknown id are refused without one.
    struct Caso {
        qint32 empresa;
        bool hecho;
        const char* fila; // group|kind|code|name|account of the new row
    } casos[] = {
        {13, true, "2|21|501|BULONERA CORDOBESA S.R.L.|16"},
        {22, true, "3|31|930|BANCO REGIONAL DEL CENTRO S.A.|16"},
        {2, true, "2|20|2|CORRALON EL PROGRESO S.A.|16"},
        {17, true, "2|21|504|SOSA JORGE LUIS|16"},
        {15, false, nullptr}, // a seller
        {0, false, nullptr},
        {999, false, nullptr},
    };
    for (const Caso& c : casos) {
        Avisos a;
        // A refusal is checked by the row count, because the newest row would then belong to an
        // earlier case.
        const qint64 antes = Entero(QStringLiteral("SELECT COUNT(*) FROM ContabImputacion"));
        EXPECT_EQ(ImputarCuentaContableAEmpresa(c.empresa, &a.p), c.hecho) << c.empresa;
        if (c.fila)
            EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', Id_GrupoImputacionContab, Id_TipoImputContab, "
                                           "Codigo, Descripcion, Id_CuentaContab1) FROM ContabImputacion "
                                           "ORDER BY Id_ImputacionContab DESC LIMIT 1")),
                      QString::fromLatin1(c.fila));
        else
            EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM ContabImputacion")), antes) << c.empresa;
        EXPECT_EQ(a.textos, c.empresa == 15 ? QStringList{MsjClaseSinImputacion} : QStringList()) << c.empresa;
    }
    // Four titles for seven cases: the picker is not opened for a company that cannot be assigned.
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Imputar Cuenta a BULONERA CORDOBESA S.R.L. [imputables]"),
                                    QStringLiteral("Imputar Cuenta a BANCO REGIONAL DEL CENTRO S.A. [imputables]"),
                                    QStringLiteral("Imputar Cuenta a CORRALON EL PROGRESO S.A. [imputables]"),
                                    QStringLiteral("Imputar Cuenta a SOSA JORGE LUIS [imputables]")}));
    // Cancelled, or no picker: nothing.
    SetSelectorCuentaContable([](const QString&, qint32&, bool) { return quint8(2); });
    EXPECT_FALSE(ImputarCuentaContableAEmpresa(13));
    SetSelectorCuentaContable({});
    EXPECT_FALSE(ImputarCuentaContableAEmpresa(13));
    EXPECT_EQ(GetCantidadImputacionContables(21, 13), 1);
    // The newest assignment is the one the look-ups give.
    EXPECT_EQ(Entero(QStringLiteral("SELECT GetIdCuentaProveedor(1, 12)")), 16);
    // Supplier 12 now has two live assignments, 16 from the demo data and 19 from this row. The
    // look-up gives the later one, so an account is changed by adding a row.
    InsertImputacionContable(2, 21, 12, QStringLiteral("500"), QStringLiteral("HERRAMIENTAS ARGENTINAS S.A."), 1, 19);
    EXPECT_EQ(Entero(QStringLiteral("SELECT GetIdCuentaProveedor(1, 12)")), 19);
}

TEST_F(Contab, TheLookUpsOfTheDatabase)
{
    AdminSql(schema, QStringLiteral("INSERT INTO ContabAsientos (Id_Asiento, Id_Entidad, NroAsiento, Concepto) "
                                    "VALUES (3, 1, 7, 'Apertura');"));
    // Each expression is a stored function run on the server. The first argument of most look-ups
    // is the company, which is why VAT rate 5 gives 18 for company 1 and nothing for company 2.
    // GetIdCuentaPadre takes the level first: the ancestors of account 4 start with 1 and have 3
    // at level 3, and a level outside its depth gives 0.
    struct Caso {
        const char* expr;
        const char* valor; // "" for NULL
    } casos[] = {
        {"GetDescripcionCuentaContab(16)", "PROVEEDORES"},
        {"GetCodigoCuentaContab(16)", "21101000"},
        {"GetCodigoCuentaContab(999)", ""},
        {"GetNroAsientoContab(3)", "7"},
        {"GetConceptoAsientoContab(3)", "Apertura"},
        {"GetIdCuentaIVADebito(1, 5)", "18"},
        {"GetIdCuentaIVACredito(1, 5)", "10"},
        {"GetIdCuentaIVACredito(1, 4)", "10"},
        {"GetIdCuentaIVADebito(1, 6)", ""},
        {"GetIdCuentaIVADebito(2, 5)", ""},
        {"GetIdCuentaRetPagos(1, 3, 0)", "19"}, // VAT withholdings: tax 3
        {"GetIdCuentaRetCobros(1, 3, 0)", "11"},
        {"GetIdCuentaRetCobros(1, 2, 4)", "11"}, // gross income: tax 2 and its province
        {"GetIdCuentaRetCobros(1, 2, 1)", ""},
        {"GetIdCuentaPercCompra(1, 6, 0)", ""},
        {"GetIdCuentaPercVenta(1, 6, 0)", ""},
        {"GetIdCuentaCptosNoGravados(1)", ""},
        {"GetIdCuentaProveedor(1, 12)", "16"},
        {"GetIdCuentaCliente(1, 1)", "8"},
        {"GetIdCuentaCliente(1, 12)", ""},
        {"GetIdCuentaBanco(1, 22)", "5"},
        {"GetIdCuentaChequesRecibidos(1)", "6"},
        {"GetIdCuentaCaja(1)", "4"},
        {"GetIdCuentaCompraArticulo(1, 1)", ""},
        {"GetIdCuentaVentaArticulo(1, 1)", ""},
        {"GetIdCtaDefCptosVenta(1)", "24"},
        {"GetIdCtaDefCptosCompra(1)", "27"},
        {"GetIdCuentaPadre(3, 4)", "3"},
        {"GetIdCuentaPadre(1, 4)", "1"},
        {"GetIdCuentaPadre(4, 4)", "0"},
        {"GetIdCuentaPadre(15, 4)", "0"},
        {"GetIdCuentaPadre(0, 4)", "0"},
        {"ComprobanteEnAsientoContable(1)", "0"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Texto(QStringLiteral("SELECT IFNULL(") + QString::fromLatin1(c.expr) + QStringLiteral(", '')")),
                  QString::fromLatin1(c.valor))
            << c.expr;
    // The first row fills column 1, purchases, with account 27; the second fills column 2, sales,
    // with 24. The look-up takes the newest row before reading its column, so the purchases
    // account 27 is no longer found.
    InsertImputacionContable(2, 22, 1, QStringLiteral("1001"), QStringLiteral("MARTILLO"), 1, 27);
    InsertImputacionContable(2, 22, 1, QStringLiteral("1001"), QStringLiteral("MARTILLO"), 2, 24);
    // Each row is newest for its own column: the second has no purchases account.
    EXPECT_EQ(Texto(QStringLiteral("SELECT IFNULL(GetIdCuentaCompraArticulo(1, 1), '')")), QString());
    EXPECT_EQ(Texto(QStringLiteral("SELECT GetIdCuentaVentaArticulo(1, 1)")), QStringLiteral("24"));
}

TEST_F(Contab, AVoucherAnEntryRecordsIsNotAnnulledUntilTheEntryIsDeleted)
{
    VaciarRUsuarios(UsuarioActivo);
    // An active user is needed before the module check below, since the right to use accounting is
    // asked of that user.
    SetUsuarioActivoById(1);
    DefinirComprobantesAUtilizar(0);
    // Starts from an empty set of checks by other subsystems and then installs the one of
    // accounting, so a refusal can only come from there. The set is emptied again at the end of
    // the test.
    SetAnulacionOtrosSubsistemas({});
    InstalarAnulacionContabilidad();
    ASSERT_TRUE(UsaModuloContabilidad()); // a user of the demo holds the module
    AdminSql(schema, QStringLiteral("INSERT INTO ContabAsientos (Id_Asiento, Id_Entidad, Id_Ejercicio, Fecha, "
                                    "NroAsiento, Concepto) VALUES (9, 1, 1, '2026-11-10', 20, 'Venta');"));
    // The link alone blocks the voucher: this entry has no lines.
    InsertRelacionAsientoComprobante(9, QStringLiteral("5"));
    const QString estado = QStringLiteral("SELECT Estado FROM Comprobantes WHERE Id_Comprobante = 5");
    const qint64 antes = Entero(estado);
    {
        const TResultadoAnulacion r = AnularEliminarComprobante(5, nullptr, false, 3);
        EXPECT_FALSE(r.Hecho);
        EXPECT_TRUE(
            r.TextosMensajes().join(QLatin1Char('\n')).contains(QStringLiteral("relacionado a un Asiento Contable")))
            << r.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    // The refusal must leave the voucher itself untouched, not just return false.
    EXPECT_EQ(Entero(estado), antes);
    // Stops the test if the entry is not deleted, because the second attempt would then be refused
    // for the same reason as the first.
    ASSERT_TRUE(EliminarAsiento(9));
    {
        const TResultadoAnulacion r = AnularEliminarComprobante(5, nullptr, false, 3);
        EXPECT_TRUE(r.Hecho) << r.TextosMensajes().join(QLatin1Char('\n')).toStdString();
    }
    // The voucher ends in state 3, the value passed as the last argument of the call.
    EXPECT_EQ(Entero(estado), 3);
    SetAnulacionOtrosSubsistemas({});
}
