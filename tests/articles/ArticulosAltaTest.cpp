// Creating, updating, stepping through and counting articles on the real
// server: the defaults of a new article, the insert under the table lock
// (also from two workstations at once), texts stored as typed, the
// last-purchase and cost updates, the code order and the counts.
#include "articles/Articulos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

inline constexpr char kEtiqueta[] = "artalta";
class ArticulosAlta : public EmpresaDeLaSuite<kEtiqueta, kSemillaArticulos> {
protected:
    // Reads on another session than the one that wrote, so it shows what was stored and not the
    // record held in memory. A NULL comes back as an empty text, which is why many queries here
    // wrap their columns in IFNULL.
    QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    // A new article of the active company with the given code.
    qint32 Nuevo(const QString& codigo)
    {
        TRArticulo a;
        // Has to come before the fields are filled, because it resets the record and would wipe a
        // code already set.
        InicRArticulo(a);
        a.Codigo = codigo;
        a.Descripcion = QStringLiteral("Artículo ") + codigo;
        EXPECT_TRUE(InsertRArticulo(a));
        // The id is there to return because InsertRArticulo fills it in on the record it was
        // given.
        return a.IdArticulo;
    }
};

// Workstations and insertions per workstation can be changed through the environment. The parent
// and its child processes both call AltasPorPuesto, so they have to see the same value for the
// final counts to agree.
int Puestos() { return DelEntorno("TRV_ART_PUESTOS", 2); }
int AltasPorPuesto() { return DelEntorno("TRV_ART_ALTAS", 40); }

} // namespace

TEST_F(ArticulosAlta, UnArticuloNuevoTomaLosValoresPorDefectoYSeReleeConSuId)
{
    TRArticulo a;
    // Text left over from earlier use, to show that the initialisation empties fields and does not
    // just add the defaults.
    a.Modelo = "resto";
    InicRArticulo(a);
    EXPECT_EQ(a.Modelo.str(), QString());
    EXPECT_EQ(a.IdEntidad, 1);
    EXPECT_EQ(a.IdSucursal, 1);
    EXPECT_EQ(a.IdUnidad, 7);
    EXPECT_EQ(a.IdTasaIva, 5);
    EXPECT_DOUBLE_EQ(a.PorcentajeAlicuotaIVA, 21);
    EXPECT_DOUBLE_EQ(a.GravadoIVA, 100);
    EXPECT_EQ(a.Divisa, 'P');
    EXPECT_TRUE(a.EstaEnLista && a.EsPVenta && a.EsPCompra && a.ManejaStock);
    EXPECT_EQ(a.TipoArticulo, TTipoArtArticulo);
    EXPECT_EQ(a.Estado, 20);

    a.Codigo = "ALT-001";
    // The blanks around the text are there to show the trimming: after the insert the record holds
    // the text without them, so it was read again from what was stored.
    a.Descripcion = "  Escalera de aluminio 7 escalones  ";
    a.PrecioVenta1 = 84500.5;
    a.FechaAlta = EncodeDate(2026, 11, 30);
    ASSERT_TRUE(InsertRArticulo(a));
    EXPECT_GT(a.IdArticulo, 9107);
    // What the server kept: trimmed texts, the defaults of the columns not
    // written, 0 ids as NULL, category 0 as 0, a blank letter as NULL.
    EXPECT_EQ(a.Descripcion.str(), QStringLiteral("Escalera de aluminio 7 escalones"));
    EXPECT_DOUBLE_EQ(a.PrecioVenta1, 84500.5);
    EXPECT_DOUBLE_EQ(a.FechaAlta, EncodeDate(2026, 11, 30));
    // The letter is NULL in the table, as the query below shows, and reads back as a blank in the
    // record.
    EXPECT_EQ(a.RubroComision, ' ');
    // IFNULL turns each NULL into N because CONCAT_WS would leave it out, and then a NULL could
    // not be told from a missing column. Rubro gives 0, so there a zero is stored as zero.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', IFNULL(Id_ArtBase, 'N'), IFNULL(Id_Marca, 'N'), "
                                   "IFNULL(Color, 'N'), IFNULL(Rubro, 'N'), IFNULL(RubroComision, 'N'), Divisa, "
                                   "RecargoPorPorcetaje, TieneMensaje) FROM Articulos WHERE Id_Articulo = %1")
                        .arg(a.IdArticulo)),
              QStringLiteral("N|N|N|0|N|P|0|0"));
    // The insert works under a table lock, which must be gone once the call has returned.
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}

TEST_F(ArticulosAlta, CodigosYDescripcionesSeGuardanYLeenComoSeEscribieron)
{
    // Texts that break a badly built statement: a quote, backslashes also at the very end, a
    // percent sign, a quote after a backslash, a piece of SQL, and letters outside ASCII.
    const QString casos[] = {
        QStringLiteral("O'BRIEN-12"), QStringLiteral("C:\\PIEZA\\"), QStringLiteral("DTO-100%"),
        QStringLiteral("A\\'B"),      QStringLiteral("X');DROP--"),  QStringLiteral("ÑANDÚ-º"),
    };
    for (const QString& c : casos) {
        SCOPED_TRACE(c.toStdString());
        TRArticulo a;
        InicRArticulo(a);
        a.Codigo = c;
        a.Descripcion = QStringLiteral("Desc ") + c;
        ASSERT_TRUE(InsertRArticulo(a));
        EXPECT_EQ(a.Codigo.str(), c);
        EXPECT_EQ(Texto(QStringLiteral("SELECT Descripcion FROM Articulos WHERE Id_Articulo = %1").arg(a.IdArticulo)),
                  QStringLiteral("Desc ") + c);
        TRArticulo b;
        // The same text now goes into the WHERE of three different lookups, by code, by
        // description and by code for the id alone. Each must find the article just added, so
        // quoting is checked on reading as well as on writing.
        ASSERT_TRUE(GetRArticulo(ArtOrdXCodigo, c, b));
        EXPECT_EQ(b.IdArticulo, a.IdArticulo);
        ASSERT_TRUE(GetRArticulo(ArtOrdXDescripcion, QStringLiteral("Desc ") + c, b));
        EXPECT_EQ(b.IdArticulo, a.IdArticulo);
        qint32 id = -1;
        EXPECT_TRUE(GetIdArticuloXCod(c, id));
        EXPECT_EQ(id, a.IdArticulo);
    }
    // The six articles added here and the nineteen that were already there: the DROP inside one of
    // the codes was stored as text.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos")), QStringLiteral("25"));
}

// The fault is put first into the INSERT and then into a SELECT on Articulos made by the same
// call, so the failure comes at two points of the work under lock. Both times the exception has to
// leave the tables unlocked and the record without an id.
TEST_F(ArticulosAlta, UnAltaQueFallaNoDejaLaTablaBloqueada)
{
    for (const char* verbo : {"INSERT", "SELECT"}) {
        SCOPED_TRACE(verbo);
        TRArticulo a;
        InicRArticulo(a);
        a.Codigo = "FALLA";
        InyectarFalla(QLatin1String(verbo), QStringLiteral("Articulos"));
        EXPECT_THROW(InsertRArticulo(a), DbError);
        // The fault is removed before the lock check, so that a leftover one cannot disturb it or
        // the next round.
        QuitarFallasInyectadas();
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
        EXPECT_EQ(a.IdArticulo, 0);
    }
    // The connection goes on working.
    EXPECT_GT(Nuevo(QStringLiteral("DESPUES")), 0);
}

// One workstation of DosPuestosDanIdsDistintos, in a process of its own.
TEST(ArticulosAltaPuesto, UnPuesto)
{
    // The schema is handed over by the parent test. Without it, as in an ordinary run of the whole
    // program, this test skips itself.
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by DosPuestosDanIdsDistintos";
    // The prefix keeps the codes of the workstations apart, so a record reloaded with a different
    // prefix would belong to another process.
    const QString prefijo = PrefijoDelPuesto();
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    for (int i = 1; i <= AltasPorPuesto(); ++i) {
        TRArticulo a;
        InicRArticulo(a);
        a.Codigo = prefijo + QString::number(i);
        a.Descripcion = QStringLiteral("Alta concurrente ") + a.Codigo.str();
        try {
            // Insert errors are caught to print the server's own text, since this runs in a child
            // process.
            ASSERT_TRUE(InsertRArticulo(a));
        } catch (const DbError& e) {
            FAIL() << e.text().toStdString();
        }
        // Reloaded with its own row, not with another workstation's.
        ASSERT_EQ(a.Codigo.str(), prefijo + QString::number(i));
        ASSERT_EQ(a.Descripcion.str(), QStringLiteral("Alta concurrente ") + prefijo + QString::number(i));
    }
    LiberarDataModule();
}

// Several processes insert into the same table at once. With the default values, 2 workstations of
// 40 articles each must leave 80 different ids and 80 different codes: fewer would mean a lost
// insert or one that was overwritten.
TEST_F(ArticulosAlta, DosPuestosDanIdsDistintos)
{
    ASSERT_NO_FATAL_FAILURE(CorrerPuestos(QStringLiteral("ArticulosAltaPuesto.UnPuesto"), *schema,
                                          QStringLiteral("P%1-"), Puestos(), 120000));
    const qint64 total = qint64(Puestos()) * AltasPorPuesto();
    // In LIKE, the _ stands for exactly one character, the workstation's number between P and the
    // hyphen, so that number must stay within one digit to be counted.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(DISTINCT Id_Articulo) FROM Articulos WHERE Codigo LIKE 'P_-%'"))
                  .toLongLong(),
              total);
    EXPECT_EQ(
        Texto(QStringLiteral("SELECT COUNT(DISTINCT Codigo) FROM Articulos WHERE Codigo LIKE 'P_-%'")).toLongLong(),
        total);
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}

TEST_F(ArticulosAlta, FechasDeUltimaOperacionYCompraYCosto)
{
    // guardada is put into the UPDATE as it stands, which is why the dates carry their own quotes
    // and NULL does not. queda is the text expected afterwards.
    struct Caso {
        const char* nombre;
        const char* guardada; // NULL: none
        double fecha;
        const char* queda;
    };
    // The date of the last operation moves only forward: an earlier or equal one changes nothing.
    // An article with no stored date keeps none, even when a date is passed.
    const Caso operacion[] = {
        {"anterior", "'2026-11-10'", EncodeDate(2026, 11, 1), "2026-11-10"},
        {"igual", "'2026-11-10'", EncodeDate(2026, 11, 10), "2026-11-10"},
        {"posterior", "'2026-11-10'", EncodeDate(2026, 11, 20), "2026-11-20"},
        {"sin fecha guardada", "NULL", EncodeDate(2026, 11, 20), "-"},
    };
    const qint32 id = Nuevo(QStringLiteral("FEC-1"));
    for (const Caso& c : operacion) {
        SCOPED_TRACE(c.nombre);
        Exec(QStringLiteral("UPDATE Articulos SET FechaUltimaOperacion = %1 WHERE Id_Articulo = %2")
                 .arg(QLatin1String(c.guardada))
                 .arg(id));
        ActualizarFechaUltOperacionArticulo(id, c.fecha);
        EXPECT_EQ(Texto(QStringLiteral("SELECT IFNULL(FechaUltimaOperacion, '-') FROM Articulos WHERE Id_Articulo = "
                                       "%1")
                            .arg(id)),
                  QLatin1String(c.queda));
    }
    // Here a missing date does take the new one, even a date from 2020. The supplier's id, code
    // and name go together with the date: they are written when the date advances and left alone
    // when it is earlier or equal.
    const Caso compra[] = {
        {"sin fecha guardada, una vieja", "NULL", EncodeDate(2020, 1, 2),
         "2020-01-02|12|500|HERRAMIENTAS ARGENTINAS S.A."},
        {"anterior", "'2026-11-10'", EncodeDate(2026, 11, 1), "2026-11-10|-|-|-"},
        {"igual", "'2026-11-10'", EncodeDate(2026, 11, 10), "2026-11-10|-|-|-"},
        {"posterior", "'2026-11-10'", EncodeDate(2026, 11, 12), "2026-11-12|12|500|HERRAMIENTAS ARGENTINAS S.A."},
    };
    for (const Caso& c : compra) {
        SCOPED_TRACE(c.nombre);
        // The supplier columns are emptied before each case, so a value found in them afterwards
        // was written by that case.
        Exec(QStringLiteral("UPDATE Articulos SET FechaUltimaCompra = %1, Id_UltProveedor = NULL, CodUltProveedor = "
                            "NULL, NomUltProveedor = NULL WHERE Id_Articulo = %2")
                 .arg(QLatin1String(c.guardada))
                 .arg(id));
        ActualizarDatosUltCompraArticulo(id, 12, c.fecha);
        EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', FechaUltimaCompra, IFNULL(Id_UltProveedor, '-'), "
                                       "IFNULL(CodUltProveedor, '-'), IFNULL(NomUltProveedor, '-')) FROM Articulos "
                                       "WHERE Id_Articulo = %1")
                            .arg(id)),
                  QLatin1String(c.queda));
    }
    // The cost is always written; the supplier only when one is given.
    ActualizarCostoArticulo(id, 13, EncodeDate(2026, 11, 1), 1234.56789);
    ActualizarCostoArticulo(id, 0, EncodeDate(2026, 11, 2), 1500.25);
    // The cost is that of the second call, and the supplier that of the first, because the second
    // passed 0. The purchase date is still the 2026-11-12 left by the last case above; both dates
    // passed here are earlier.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', CostoUltimaCompra, Id_UltProveedor, CodUltProveedor, "
                                   "NomUltProveedor, FechaUltimaCompra) FROM Articulos WHERE Id_Articulo = %1")
                        .arg(id)),
              QStringLiteral("1500.25|13|501|BULONERA CORDOBESA S.R.L.|2026-11-12"));
}

TEST_F(ArticulosAlta, PasosEnOrdenDeCodigo)
{
    qint32 primero = -1, ultimo = -1, id = -1;
    ASSERT_TRUE(GetFirstIdArticuloXCod(primero));
    ASSERT_TRUE(GetLastIdArticuloXCod(ultimo));
    EXPECT_NE(primero, ultimo);
    // Past either end of the order the result is false and the id is set to 0. It is put back to
    // -1 between the two checks so that the second zero is not left over from the first.
    EXPECT_FALSE(GetNextIdArticuloXCod(GetCodigoArticulo(ultimo), id));
    EXPECT_EQ(id, 0);
    id = -1;
    EXPECT_FALSE(GetPriorIdArticuloXCod(GetCodigoArticulo(primero), id));
    EXPECT_EQ(id, 0);
    // Next and prior walk back to where they started; a deleted article is
    // passed over.
    qint32 siguiente = 0, anterior = 0;
    ASSERT_TRUE(GetNextIdArticuloXCod(GetCodigoArticulo(primero), siguiente));
    ASSERT_TRUE(GetPriorIdArticuloXCod(GetCodigoArticulo(siguiente), anterior));
    EXPECT_EQ(anterior, primero);
    // Starts at 1 for the first article, since the loop counts steps. i is both the article left
    // and the one reached: its code is worked out before the call writes the new id into it.
    // Reaching as many articles as GetCantidadArticulos gives shows that the walk skips none and
    // does not go round.
    int vistos = 1;
    for (qint32 i = primero; GetNextIdArticuloXCod(GetCodigoArticulo(i), i);)
        ++vistos;
    EXPECT_EQ(vistos, GetCantidadArticulos());
    EXPECT_FALSE(GetIdArticuloXCod(QStringLiteral("TAL-OLD"), id));
    EXPECT_FALSE(GetIdArticuloXCod(QString(), id));
    EXPECT_TRUE(GetIdArticuloXCod(QStringLiteral("MEC-SET"), id));
    EXPECT_EQ(id, 9104);
}

TEST_F(ArticulosAlta, CuentasDeArticulosYDeMovimientos)
{
    // Twelve demo articles (the card surcharge among them) and six of the
    // seed; the discontinued one is deleted.
    EXPECT_EQ(GetCantidadArticulos(), 18);
    struct Caso {
        const char* nombre;
        qint32 art;
        TSetOfByte tipos, estados;
        qint32 lineas;
    };
    // An empty set of states means any state: the same invoice line is counted with no states and
    // with state 20, but not with state 3. An article that does not exist counts 0 and is not an
    // error.
    const Caso casos[] = {
        {"factura A, cualquier estado", 1, SetOfByte({12}), {}, 1},
        {"factura A, activas", 1, SetOfByte({12}), SetOfByte({20}), 1},
        {"factura A, anuladas", 1, SetOfByte({12}), SetOfByte({3}), 0},
        {"presupuestos", 1, SetOfByte({10}), {}, 1},
        {"otro tipo", 1, SetOfByte({26}), {}, 0},
        {"sin artículo", 99999, SetOfByte({12}), {}, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(GetCantMovimientosXArticulo(c.art, c.tipos, c.estados), c.lineas);
    }
    // The types work differently from the states: an empty set is refused with an AppError, and so
    // is a set holding the type 0.
    EXPECT_THROW(GetCantMovimientosXArticulo(1, {}, {}), AppError);
    EXPECT_THROW(GetCantMovimientosXArticulo(1, SetOfByte({0}), {}), AppError);
}

TEST_F(ArticulosAlta, MarcaProveedorYDeposito)
{
    EXPECT_EQ(GetIdMarcaArticulo(9101), 31);
    // An article without a brand and an article that does not exist both give 0, so the result
    // alone does not tell them apart.
    EXPECT_EQ(GetIdMarcaArticulo(9102), 0);
    EXPECT_EQ(GetIdMarcaArticulo(99999), 0);

    // The code GSB 13 RE is used by two suppliers for different articles, so it means something
    // only together with the supplier. After C++ and SQL have each removed their escapes, the code
    // stored for 9104 is MEC'13\X, the same text the case below looks for.
    Exec(QStringLiteral("INSERT INTO Articulos_Proveedores (Id_Entidad, Id_Articulo, Id_Proveedor, CodArtProveedor, "
                        "Estado) VALUES (1, 9101, 12, 'GSB 13 RE', 20), (1, 9104, 12, 'MEC''13\\\\X', 20), "
                        "(1, 9102, 13, 'GSB 13 RE', 20), (1, 9106, 12, 'VIEJO', 22)"));
    struct Caso {
        QString codigo;
        qint32 proveedor;
        qint32 id;
    };
    // The code VIEJO has a row, but with Estado 22, and is not found. An empty code and a supplier
    // of 0 give 0 as well.
    const Caso casos[] = {
        {QStringLiteral("GSB 13 RE"), 12, 9101}, {QStringLiteral("GSB 13 RE"), 13, 9102},
        {QStringLiteral("MEC'13\\X"), 12, 9104}, {QStringLiteral("VIEJO"), 12, 0},
        {QStringLiteral("NO EXISTE"), 12, 0},    {QString(), 12, 0},
        {QStringLiteral("GSB 13 RE"), 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        EXPECT_EQ(GetIdArticuloPorCodigoProveedor(c.codigo, c.proveedor), c.id);
    }

    // The two texts start with values of their own to tell "left as it was" from "emptied": the id
    // 0 does not touch them, while the unknown id 99 clears both.
    QString cod = QStringLiteral("x"), nom = QStringLiteral("y");
    GetCodNomDeposito(0, cod, nom);
    EXPECT_EQ(cod + nom, QStringLiteral("xy"));
    GetCodNomDeposito(1, cod, nom);
    EXPECT_EQ(cod + QLatin1Char('|') + nom, QStringLiteral("CEN|Depósito central"));
    GetCodNomDeposito(99, cod, nom);
    EXPECT_EQ(cod + nom, QString());
}

TEST_F(ArticulosAlta, BorrarArticulosSinCodigo)
{
    Exec(QStringLiteral("INSERT INTO Articulos (Id_Articulo, Id_Entidad, Codigo, Descripcion, Estado) VALUES "
                        "(9201, 1, NULL, 'Sin código', 20), (9202, 1, '', 'Código vacío', 20)"));
    BorrarArtVacio();
    // NULL and an empty code both count as having no code. The two rows remain in the table,
    // marked with Estado 22, and 9101, which has a code, keeps its 20. The ORDER BY inside
    // GROUP_CONCAT fixes the order in which the three states are compared.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(Estado ORDER BY Id_Articulo) FROM Articulos WHERE Id_Articulo "
                                   "IN (9101, 9201, 9202)")),
              QStringLiteral("20,22,22"));
}
