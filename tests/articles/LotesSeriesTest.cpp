// Lots and serial numbers on the real server: texts stored and found as
// typed, the insert under its table lock (also from two workstations at
// once), updates refused without an id, the window's work saved in one
// transaction (ranges, duplicates, two new lots before one save, rows added
// and deleted before saving, an article with series only), the selection's
// answers and the annulment of a voucher whose lines carry lots.
#include "articles/ArticulosLotes.h"
#include "articles/ListasPreciosEspeciales.h"
#include "articles/LotesSeriesABM.h"
#include "articles/RubrosMarcas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/ColumnasTabla.h"
#include "support/Puestos.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"
#include "vouchers/ComprobantesAnulacion.h"

#include <gtest/gtest.h>

using namespace trv;
using namespace trv::test;

namespace {

inline constexpr char kEtiqueta[] = "lotes";
inline constexpr char kSemilla[] = "tests/articles/seeds/lotes-listas-rubros.sql";
class LotesSeries : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    // Reads through an OtraSesion of its own, not through the connection the tested functions use.
    // A NULL answer, such as GROUP_CONCAT over no rows, becomes an empty text.
    QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    // The article's rows as "text:state" joined by "|", in id order.
    QString Lotes(qint32 art)
    {
        // Ordering by id shows the rows in the order they were inserted, whatever their texts.
        return Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Lote, ':', Estado) ORDER BY Id_Lote SEPARATOR '|') "
                                    "FROM Articulos_Lotes WHERE Id_Articulo = %1")
                         .arg(art));
    }
    QString Series(qint32 art)
    {
        // A serial number without a lot has Lote NULL. CONCAT would then give NULL and
        // GROUP_CONCAT would drop the row, so IFNULL prints "-" instead.
        return Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(IFNULL(Lote, '-'), '/', NroSerie, ':', Estado) "
                                    "ORDER BY Id_LoteSerie SEPARATOR '|') FROM Articulos_LotesSeries WHERE "
                                    "Id_Articulo = %1")
                         .arg(art));
    }
    // Answers yes to every confirmation, for the deletions that ask first. A TPreguntasPantalla
    // left as built counts as a no.
    static TPreguntasPantalla Si()
    {
        TPreguntasPantalla p;
        p.Confirmar = [](const QString&) { return true; };
        return p;
    }
};

// Read both by the workstation processes and by the test that counts their rows, so the two must
// see the same value or the totals will not match.
int AltasPorPuesto() { return DelEntorno("TRV_LOTES_ALTAS", 25); }

} // namespace

TEST_F(LotesSeries, LosMapasCoincidenConLasTablas)
{
    // Pointers, because the maps are shared objects returned by reference; the trace names the
    // table that differs.
    const MapaColumnas* mapas[] = {&ColumnasLote(), &ColumnasLoteSerie(), &ColumnasRubro(), &ColumnasMarca(),
                                   &ColumnasListaPrecioEsp()};
    for (const MapaColumnas* m : mapas) {
        SCOPED_TRACE(m->tabla().toStdString());
        EXPECT_EQ(DiferenciasConTabla(*m), QString());
    }
}

TEST_F(LotesSeries, TextosConComillasBarrasYPorcientoSeGuardanYEncuentranComoSeEscribieron)
{
    // Each text holds something SQL or LIKE could read as its own: a quote, a backslash (also at
    // the end, where it would escape a closing quote), a percent sign, a whole statement, an
    // underscore. The last one also has a letter outside ASCII.
    const QString casos[] = {QStringLiteral("L'26"), QStringLiteral("L\\26\\"), QStringLiteral("100%"),
                             QStringLiteral("X');DELETE FROM Articulos_Lotes;--"), QStringLiteral("LOTE_Ñ")};
    for (const QString& c : casos) {
        SCOPED_TRACE(c.toStdString());
        // Asked before the insert, so the later yes can only come from the row just stored.
        EXPECT_FALSE(ExisteArtLote(9803, 0, c));
        TRLote l;
        l.IdArticulo = 9803;
        l.IdEmpProv = 12;
        l.Lote = c;
        l.FechaVto = EncodeDate(2027, 6, 30);
        l.Unidades = 24;
        l.Usuario = QStringLiteral("admin");
        l.Estado = kEstadoLoteGuardado;
        InsertRLote(l);
        ASSERT_GT(l.IdLote, 0);
        EXPECT_EQ(l.Lote.str(), c);
        // Provider 0 matches a lot of any provider; 12 is the one stored, and 13 must not find it.
        EXPECT_TRUE(ExisteArtLote(9803, 0, c));
        EXPECT_TRUE(ExisteArtLote(9803, 12, c));
        EXPECT_FALSE(ExisteArtLote(9803, 13, c));
        TRLote b;
        // The order given decides what the key means: ArtOrdXCodigo looks up the lot's text,
        // ArtOrdXId its id.
        GetRLote(ArtOrdXCodigo, c, b);
        EXPECT_EQ(b.IdLote, l.IdLote);
        TRLoteSerie s;
        s.IdLote = l.IdLote;
        s.Lote = c;
        s.IdArticulo = 9803;
        s.NroSerie = c + QStringLiteral("-1");
        s.Estado = kEstadoLoteGuardado;
        InsertRLoteSerie(s);
        EXPECT_TRUE(ExisteArtLoteNroSerie(9803, c, c + QStringLiteral("-1")));
        // Unlike provider 0 above, an empty lot is not "any lot": it stands for serial numbers
        // without one, so this number is not found.
        EXPECT_FALSE(ExisteArtLoteNroSerie(9803, QString(), c + QStringLiteral("-1")));
    }
    // "%" is no wildcard: a lot "100x" is not found by "100%".
    EXPECT_FALSE(ExisteArtLote(9803, 0, QStringLiteral("10%")));
    // Five texts, five rows: the DELETE inside the fourth was stored as text and removed nothing.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_Lotes WHERE Id_Articulo = 9803")),
              QStringLiteral("5"));
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}

TEST_F(LotesSeries, AltaLecturaCambiosDeEstadoYActualizacionSinId)
{
    TRLote l;
    l.IdArticulo = 9803;
    // The spaces at both ends are trimmed on insert, and the record holds the trimmed text
    // afterwards.
    l.Lote = QStringLiteral("  SEL-2611  ");
    // Dates are counted in days, so 0.5 adds twelve hours, which must be gone when the record is
    // read back.
    l.FechaHoraAlta = EncodeDate(2026, 11, 30) + 0.5;
    l.FechaVto = EncodeDate(2028, 1, 31);
    l.Unidades = 48;
    l.Usuario = QStringLiteral("admin");
    l.Estado = kEstadoLoteGuardado;
    InsertRLote(l);
    EXPECT_EQ(l.Lote.str(), QStringLiteral("SEL-2611"));
    EXPECT_DOUBLE_EQ(l.FechaHoraAlta, EncodeDate(2026, 11, 30)); // the time is not kept
    EXPECT_DOUBLE_EQ(l.FechaVto, EncodeDate(2028, 1, 31));
    EXPECT_EQ(l.IdEmpProv, 0);
    // Provider 0 in the record is NULL in the table, and NULL is read back as 0.
    EXPECT_EQ(
        Texto(QStringLiteral("SELECT IFNULL(Id_EmpProv, 'N') FROM Articulos_Lotes WHERE Id_Lote = %1").arg(l.IdLote)),
        QStringLiteral("N"));

    // The copy still carries the first lot's id. InsertRLote must not reuse it but give the record
    // a new one.
    TRLote otro = l;
    otro.Lote = QStringLiteral("SEL-2612");
    InsertRLote(otro);
    ASSERT_NE(otro.IdLote, l.IdLote);
    // A state change reaches exactly the row named.
    EXPECT_TRUE(CambiarEstadoLote(l.IdLote, kEstadoLoteDisponible));
    // Id 0 names no row: the answer is false, with no exception.
    EXPECT_FALSE(CambiarEstadoLote(0, kEstadoLoteDisponible));
    TRLote a, b;
    // Both rows are read again, since a change without its id condition would have reached the
    // second lot too.
    GetRLote(ArtOrdXId, l.IdLote, a);
    GetRLote(ArtOrdXId, otro.IdLote, b);
    EXPECT_EQ(a.Estado, kEstadoLoteDisponible);
    EXPECT_EQ(b.Estado, kEstadoLoteGuardado);

    a.Unidades = 40;
    UpdateRLote(a);
    GetRLote(ArtOrdXId, l.IdLote, b);
    EXPECT_EQ(b.Unidades, 40);

    TRLote sinId = a;
    // Everything but the id is valid, so the refusal can only come from the id.
    sinId.IdLote = 0;
    try {
        UpdateRLote(sinId);
        FAIL() << "no error";
    } catch (const ErrorAlUsuario& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Parametro debe tener cargo el campo Id"));
    }
    TRLoteSerie s;
    EXPECT_THROW(UpdateRLoteSerie(s), ErrorAlUsuario);
    // Unlike the update above, a state change without an id answers false instead of throwing.
    EXPECT_FALSE(CambiarEstadoLoteSeries(0, 33));

    // A failing insert leaves no table locked.
    for (const char* verbo : {"INSERT", "SELECT"}) {
        SCOPED_TRACE(verbo);
        TRLote f = l;
        f.Lote = QStringLiteral("FALLA");
        // INSERT breaks the write itself, SELECT a read that InsertRLote makes of the same table.
        // Both must end in DbError with the lock released.
        InyectarFalla(QLatin1String(verbo), QStringLiteral("Articulos_Lotes"));
        EXPECT_THROW(InsertRLote(f), DbError);
        // Removed before the next check, so the fault cannot hit a later statement.
        QuitarFallasInyectadas();
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
    }
}

TEST_F(LotesSeries, MantenimientoGuardaLoteYRangoSaltandoLaSerieExistente)
{
    // An empty set of states and true are what the maintenance tests pass; the selection tests
    // pass the states they want and false.
    TLotesSeriesTrabajo t;
    ASSERT_TRUE(t.Preparar(9801, 0, {}, true));
    TResultadoPantalla r;
    // The answer is the lot's position in Lotes(), 0 for the first, or -1 when the lot is refused.
    // GenerarSeries takes that position.
    int lote = t.AgregarLote(QStringLiteral("L1"), EncodeDate(2028, 3, 31), 3, r);
    ASSERT_EQ(lote, 0);
    EXPECT_EQ(t.Lotes()[0].L.Estado, kEstadoLoteNuevo);
    // Until it is saved, a lot has a negative provisional id, which ties its serial numbers to it
    // and cannot clash with a stored id.
    EXPECT_LT(t.Lotes()[0].IdLoteTmp, 0);
    // A-6 is already in the list: told and passed over.
    EXPECT_EQ(t.GenerarSeries(lote, QStringLiteral("L1"), QStringLiteral("A-"), false, 0, 0, QStringLiteral("6"), r),
              1);
    // The range includes both ends: 5 to 7 is three numbers, A-6 is skipped, and the count
    // returned is the two added.
    EXPECT_EQ(t.GenerarSeries(lote, QStringLiteral("L1"), QStringLiteral("A-"), true, 5, 7, QString(), r), 2);
    EXPECT_EQ(r.TextosMensajes(), QStringList{QStringLiteral("Ya existe la serie \"A-6\"")});
    // The repeated lot is refused against the list in memory, before anything has been saved.
    EXPECT_EQ(t.AgregarLote(QStringLiteral("L1"), 0, 1, r), -1);
    EXPECT_EQ(r.TextosMensajes().last(), QStringLiteral("Ya existe Lote \"L1\""));
    ASSERT_TRUE(t.HayCambios());
    t.Guardar();
    EXPECT_FALSE(t.HayCambios());
    EXPECT_EQ(Lotes(9801), QStringLiteral("L1:36"));
    // A-6 comes first because it was added first; the rows go in list order, not in number order.
    EXPECT_EQ(Series(9801), QStringLiteral("L1/A-6:36|L1/A-5:36|L1/A-7:36"));
    // The join only finds serial numbers whose Id_Lote is a real lot id, so a provisional one left
    // in the table would lower the count.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_LotesSeries S JOIN Articulos_Lotes L ON "
                                   "L.Id_Lote = S.Id_Lote WHERE S.Id_Articulo = 9801")),
              QStringLiteral("3"));
    // Reloaded: the stored rows, with their ids as the lot key.
    ASSERT_EQ(t.Lotes().size(), 1u);
    EXPECT_EQ(t.Lotes()[0].IdLoteTmp, t.Lotes()[0].L.IdLote);
    EXPECT_EQ(t.SeriesDeLote(t.Lotes()[0].IdLoteTmp).size(), 3u);

    // Now stored: A-6 again is refused by the table, A-8 goes in; a lot
    // stored is refused too.
    TResultadoPantalla r2;
    lote = 0;
    // Of 6 to 8 only A-8 is new, so 1 is returned. A-6 and A-7 each leave a message of their own.
    EXPECT_EQ(t.GenerarSeries(lote, QString(), QStringLiteral("A-"), true, 6, 8, QString(), r2), 1);
    EXPECT_EQ(r2.TextosMensajes(), (QStringList{QStringLiteral("Ya existe la serie \"A-6\""),
                                                QStringLiteral("Ya existe la serie \"A-7\"")}));
    t.Recargar();
    EXPECT_EQ(t.AgregarLote(QStringLiteral("L1"), 0, 1, r2), -1);
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}

TEST_F(LotesSeries, DosLotesNuevosAntesDeGuardarConservanSusSeries)
{
    TLotesSeriesTrabajo t;
    ASSERT_TRUE(t.Preparar(9801, 12, {}, true));
    TResultadoPantalla r;
    // Neither lot has a stored id yet, so only their provisional ids keep the two sets of serial
    // numbers apart.
    int l2 = t.AgregarLote(QStringLiteral("L2"), EncodeDate(2028, 4, 30), 2, r);
    int l3 = t.AgregarLote(QStringLiteral("L3"), EncodeDate(2028, 5, 31), 2, r);
    // With equal provisional ids both lots would claim the same serial numbers when saved.
    ASSERT_NE(t.Lotes()[size_t(l2)].IdLoteTmp, t.Lotes()[size_t(l3)].IdLoteTmp);
    EXPECT_EQ(t.GenerarSeries(l2, QStringLiteral("L2"), QStringLiteral("B-"), true, 1, 2, QString(), r), 2);
    EXPECT_EQ(t.GenerarSeries(l3, QStringLiteral("L3"), QStringLiteral("C-"), true, 1, 2, QString(), r), 2);
    // The same number in another lot is another serial number.
    EXPECT_EQ(t.GenerarSeries(l3, QStringLiteral("L3"), QStringLiteral("B-"), false, 0, 0, QStringLiteral("1"), r), 1);
    EXPECT_TRUE(r.Mensajes.isEmpty()) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
    t.Guardar();
    // A serial number keeps its lot twice, as id and as text. The query asks for both to agree, so
    // a number saved under the wrong lot would be missing from the list.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(L.Lote, '/', S.NroSerie) ORDER BY S.Id_LoteSerie "
                                   "SEPARATOR '|') FROM Articulos_LotesSeries S JOIN Articulos_Lotes L ON L.Id_Lote = "
                                   "S.Id_Lote WHERE L.Lote IN ('L2', 'L3') AND S.Lote = L.Lote")),
              QStringLiteral("L2/B-1|L2/B-2|L3/C-1|L3/C-2|L3/B-1"));
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}

TEST_F(LotesSeries, FilasAgregadasYBorradasAntesDeGuardarNoSeGuardanYLasGuardadasQuedanEn22)
{
    TLotesSeriesTrabajo t;
    ASSERT_TRUE(t.Preparar(9801, 0, {}, true));
    TResultadoPantalla r;
    int l1 = t.AgregarLote(QStringLiteral("L1"), 0, 2, r);
    t.GenerarSeries(l1, QString(), QStringLiteral("A-"), true, 1, 2, QString(), r);
    t.Guardar();
    // Lot and numbers exist only in memory. Deleting the lot must take its serial numbers along,
    // or they would be saved without it.
    int l = t.AgregarLote(QStringLiteral("EFIMERO"), 0, 1, r);
    t.GenerarSeries(l, QString(), QStringLiteral("E-"), true, 1, 2, QString(), r);
    ASSERT_TRUE(t.EliminarLote(l, Si()));
    // A stored serial number deleted in the window is kept in state 22.
    const int guardado = t.BuscarLote(QStringLiteral("L1"));
    ASSERT_GE(guardado, 0);
    const std::vector<int> deL1 = t.SeriesDeLote(t.Lotes()[size_t(guardado)].IdLoteTmp);
    ASSERT_FALSE(deL1.empty());
    // Copied as text now, because the position in Series() may mean another row after Guardar.
    const QString nro = t.Series()[size_t(deL1.front())].S.NroSerie.str();
    // No Confirmar is set, which counts as a refusal: EliminarSerie answers false and the row
    // stays for the next call.
    TPreguntasPantalla no;
    EXPECT_FALSE(t.EliminarSerie(deL1.front(), no));
    ASSERT_TRUE(t.EliminarSerie(deL1.front(), Si()));
    EXPECT_NO_THROW(t.Guardar());
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_Lotes WHERE Lote = 'EFIMERO'")),
              QStringLiteral("0"));
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_LotesSeries WHERE NroSerie LIKE 'E-%'")),
              QStringLiteral("0"));
    // A row that was already stored is not erased: it stays with state 22, while the rows never
    // saved leave no trace.
    EXPECT_EQ(Texto(QStringLiteral("SELECT Estado FROM Articulos_LotesSeries WHERE NroSerie = '%1'").arg(nro)),
              QStringLiteral("22"));
}

TEST_F(LotesSeries, UnGuardadoQueFallaNoDejaNadaNiTablasBloqueadas)
{
    // Article 9803 takes no part in the saves below, so its rows must be the same at the end.
    const QString antes = Series(9803) + QLatin1Char('#') + Lotes(9803);
    for (const char* tabla : {"Articulos_Lotes", "Articulos_LotesSeries"}) {
        SCOPED_TRACE(tabla);
        TLotesSeriesTrabajo t;
        ASSERT_TRUE(t.Preparar(9801, 0, {}, true));
        TResultadoPantalla r;
        int l = t.AgregarLote(QStringLiteral("ROTO"), 0, 1, r);
        t.GenerarSeries(l, QString(), QStringLiteral("R-"), true, 1, 3, QString(), r);
        // The last argument comes out as 2 - 1 = 1 for Articulos_Lotes and 2 - 0 = 2 for
        // Articulos_LotesSeries. The work has one lot to insert but three serial numbers.
        InyectarFalla(QStringLiteral("INSERT"), QLatin1String(tabla), 2 - (QLatin1String(tabla) == "Articulos_Lotes"));
        EXPECT_THROW(t.Guardar(), DbError);
        QuitarFallasInyectadas();
        // The work in memory survives the failure and still counts as unsaved.
        EXPECT_TRUE(t.HayCambios());
        // The lot must be gone also when it was the serial numbers that failed, as both are
        // written in one transaction.
        EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_Lotes WHERE Lote = 'ROTO'")),
                  QStringLiteral("0"));
        EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_LotesSeries WHERE NroSerie LIKE 'R-%'")),
                  QStringLiteral("0"));
        EXPECT_TRUE(SinTablasBloqueadas(*schema));
    }
    EXPECT_EQ(Series(9803) + QLatin1Char('#') + Lotes(9803), antes);
}

TEST_F(LotesSeries, ArticuloSoloConSeriesGuardaSinLoteYEntradasMalas)
{
    TLotesSeriesTrabajo t;
    ASSERT_TRUE(t.Preparar(9802, 0, {}, true));
    EXPECT_FALSE(t.UsaLotes());
    TResultadoPantalla r;
    // -1 stands for no lot, which only an article without lots accepts; the end of this test shows
    // the refusal for one that uses them.
    int lote = -1;
    // Numbers are put after the prefix without padding, giving SD'9 and SD'10. The quote in the
    // prefix must survive the save.
    EXPECT_EQ(t.GenerarSeries(lote, QString(), QStringLiteral("SD'"), true, 9, 10, QString(), r), 2);
    struct Caso {
        const char* nombre;
        bool rango;
        qint64 desde, hasta;
        const char* numero;
        const char* mensaje;
    };
    // Each entry must add nothing and give exactly one message. The individual number is only
    // spaces, which counts as empty, and the last range asks for 99999999 numbers against a limit
    // of 65536.
    const Caso malos[] = {
        {"individual vacío", false, 0, 0, "  ", "Debe establecer un valor a número de serie."},
        {"rango al revés", true, 10, 5, "", "El Nro. Final no puede ser menor que el Nro. Inicial."},
        {"rango enorme", true, 1, 99999999, "", "No se pueden generar más de 65536 series a la vez."},
    };
    for (const Caso& c : malos) {
        SCOPED_TRACE(c.nombre);
        // A result of its own for each case, since messages pile up in the object passed.
        TResultadoPantalla m;
        EXPECT_EQ(t.GenerarSeries(lote, QString(), QStringLiteral("X"), c.rango, c.desde, c.hasta,
                                  QLatin1String(c.numero), m),
                  0);
        EXPECT_EQ(m.TextosMensajes(), QStringList{QString::fromUtf8(c.mensaje)});
    }
    t.Guardar();
    EXPECT_EQ(Series(9802), QStringLiteral("-/SD'9:36|-/SD'10:36"));
    // No lot is stored as NULL in both columns, neither as 0 nor as an empty text.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_LotesSeries WHERE Id_Articulo = 9802 AND Id_Lote "
                                   "IS NULL AND Lote IS NULL")),
              QStringLiteral("2"));
    EXPECT_TRUE(ExisteArtLoteNroSerie(9802, QString(), QStringLiteral("SD'9")));
    EXPECT_FALSE(ExisteArtLoteNroSerie(9802, QStringLiteral("L1"), QStringLiteral("SD'9")));

    // An article with lots and no lot in the list cannot take serial numbers.
    TLotesSeriesTrabajo sinLote;
    // With 99 as second argument the article is accepted but no lot is listed, which is the
    // situation the message below is about.
    ASSERT_TRUE(sinLote.Preparar(9801, 99, {}, true));
    TResultadoPantalla m;
    lote = -1;
    EXPECT_EQ(sinLote.GenerarSeries(lote, QString(), QStringLiteral("Z"), true, 1, 1, QString(), m), 0);
    EXPECT_EQ(m.TextosMensajes(), QStringList{QStringLiteral("Debe asignar un Lote, antes de generar las Series")});
    // Neither lots nor series, or no article: nothing to prepare.
    EXPECT_FALSE(TLotesSeriesTrabajo().Preparar(9804, 0, {}, false));
    EXPECT_FALSE(TLotesSeriesTrabajo().Preparar(99999, 0, {}, false));
}

TEST_F(LotesSeries, SeleccionDevuelveIdsEnOrdenYControlaLasUnidades)
{
    // Fixed ids let the answers be compared exactly, and the three states show which rows a
    // selection offers.
    Exec(QStringLiteral("INSERT INTO Articulos_Lotes (Id_Lote, Id_Articulo, Lote, Estado) VALUES (8801, 9803, 'S-1', "
                        "36), (8802, 9803, 'S-2', 36), (8803, 9803, 'S-3', 33), (8804, 9803, 'S-4', 22)"));
    TLotesSeriesTrabajo t;
    ASSERT_TRUE(t.Preparar(9803, 0, SetOfByte({36}), false));
    ASSERT_GE(t.Lotes().size(), 2u);
    const int a = t.BuscarLote(QStringLiteral("S-1")), b = t.BuscarLote(QStringLiteral("S-2"));
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_EQ(t.BuscarLote(QStringLiteral("S-3")), -1); // state 33 is not offered
    EXPECT_EQ(t.BuscarLote(QStringLiteral("S-4")), -1);
    // The ids follow the order of the positions given, not the id order: b before a gives 8802
    // first.
    EXPECT_EQ(t.IdsLotes({b, a}), QStringLiteral("8802,8801"));
    EXPECT_EQ(t.IdsLotes({}), QString());
    // The two flags tell whether a lot and whether a serial number is chosen. For this article the
    // lot alone is enough.
    EXPECT_EQ(t.ErrorAlAceptar(false, false), QStringLiteral("Debe seleccionar al menos un Lote"));
    EXPECT_EQ(t.ErrorAlAceptar(true, false), QString());
    struct Caso {
        int elegidas, unidades;
        const char* mensaje;
    };
    // Choosing exactly the units asked for is allowed; only going over gives the text, as with 3
    // against 2.
    const Caso casos[] = {{2, 2, ""}, {0, 0, ""}, {3, 2, "Ha superado la cantidad de 2 unidades a seleccionar."}};
    for (const Caso& c : casos)
        EXPECT_EQ(TLotesSeriesTrabajo::ExcesoDeUnidades(c.elegidas, c.unidades), QLatin1String(c.mensaje));

    // Series: with rows and none chosen, refused; an empty list accepts.
    Exec(QStringLiteral("INSERT INTO Articulos_LotesSeries (Id_LoteSerie, Id_Articulo, NroSerie, Estado) VALUES "
                        "(8901, 9802, 'SD-1', 36)"));
    TLotesSeriesTrabajo s;
    ASSERT_TRUE(s.Preparar(9802, 0, SetOfByte({36}), false));
    ASSERT_FALSE(s.Series().empty());
    EXPECT_EQ(s.ErrorAlAceptar(false, false), QStringLiteral("Debe seleccionar al menos un Nro.Serie"));
    TLotesSeriesTrabajo vacia;
    // No serial number has state 42, so the list is empty and accepting without a choice must be
    // possible.
    ASSERT_TRUE(vacia.Preparar(9802, 0, SetOfByte({42}), false));
    EXPECT_TRUE(vacia.Series().empty());
    EXPECT_EQ(vacia.ErrorAlAceptar(false, false), QString());
}

TEST_F(LotesSeries, AnularUnComprobanteMarcaSusLotesConSuEstado)
{
    // Adds the lots to what annulling a voucher does; without it the invoice further down would
    // not touch its lot rows.
    InstalarAnulacionLotesSeries();
    EXPECT_FALSE(DeleteRegLotesSeriesComprobante(0, false, 3));
    Exec(QStringLiteral("INSERT INTO CompDetalleCalcLotes (Id_Comp, Id_Lote, Lote, Cantidad, Estado) VALUES "
                        "(77001, 8801, 'S-1', 1, 20), (77002, 8802, 'S-2', 1, 20), (77003, 8802, 'S-2', 1, 20)"));
    // With false the voucher's rows get the state given, 21. With true, as in the next call, they
    // are deleted and the state does not matter.
    EXPECT_TRUE(DeleteRegLotesSeriesComprobante(77002, false, 21));
    EXPECT_TRUE(DeleteRegLotesSeriesComprobante(77003, true, 0));
    // 77001 was not named and keeps 20, 77002 has its new state and 77003 is gone. 77002 and 77003
    // share lot 8802, so the rows are picked by voucher and not by lot.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_Comp, ':', Estado) ORDER BY Id_Comp) FROM "
                                   "CompDetalleCalcLotes WHERE Id_Comp > 77000")),
              QStringLiteral("77001:20,77002:21"));

    // The demo invoice 0003-00001531 sold a drill of lot L2026-118; what was
    // applied to it is undone first, so that it may be annulled.
    Exec(QStringLiteral("UPDATE ComprobantesAfectadosSaldos SET Estado = 22 WHERE Id_ComprobanteAfectado = 1"));
    // Makes sure there is one lot row to change, as the check on its state would otherwise prove
    // nothing.
    ASSERT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM CompDetalleCalcLotes WHERE Id_Comp = 1")),
              QStringLiteral("1"));
    // The state given to the annulment, 3, must reach the voucher's lot rows as well.
    const TResultadoAnulacion r = AnularEliminarComprobante(1, nullptr, false, 3);
    EXPECT_TRUE(r.Hecho) << r.TextosMensajes().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(Estado) FROM CompDetalleCalcLotes WHERE Id_Comp = 1")),
              QStringLiteral("3"));
    // The setting outlives the test, so it is emptied for the tests that run later in this
    // process.
    SetAnulacionOtrosSubsistemas({});
}

// One workstation of DosPuestosCreanLotesConIdsPropios, in a process of its own.
TEST(LotesSeriesPuesto, UnPuesto)
{
    // The schema is only given when the two-workstation test starts this one; in an ordinary run
    // it is empty and the test is skipped.
    const QString schema = EsquemaDelPuesto();
    if (schema.isEmpty())
        GTEST_SKIP() << "run by DosPuestosCreanLotesConIdsPropios";
    const QString prefijo = PrefijoDelPuesto();
    // There is no fixture here, so the process makes its own connection and then loads the active
    // user, which needs that connection.
    VaciarRUsuarios(UsuarioActivo);
    ConnectModule(schema, 1, 1);
    SetUsuarioActivoById(1);
    for (int i = 1; i <= AltasPorPuesto(); ++i) {
        const QString texto = prefijo + QString::number(i);
        TRLote l;
        l.IdArticulo = 9801;
        l.Lote = texto;
        l.Estado = kEstadoLoteGuardado;
        TRLoteSerie s;
        try {
            InsertRLote(l);
            // The id that InsertRLote left in the record links the serial number to its lot.
            // Another workstation's id here would tie it to the wrong one.
            s.IdLote = l.IdLote;
            s.Lote = texto;
            s.IdArticulo = 9801;
            s.NroSerie = texto + QStringLiteral("-S");
            s.Estado = kEstadoLoteGuardado;
            InsertRLoteSerie(s);
        } catch (const DbError& e) {
            // A database error while the other workstation is inserting is a failure of the test,
            // not something to retry.
            FAIL() << e.text().toStdString();
        }
        // Each record reloaded with its own row, not another workstation's.
        ASSERT_EQ(l.Lote.str(), texto);
        ASSERT_EQ(s.NroSerie.str(), texto + QStringLiteral("-S"));
        ASSERT_EQ(s.IdLote, l.IdLote);
    }
    LiberarDataModule();
}

TEST_F(LotesSeries, DosPuestosCreanLotesConIdsPropios)
{
    // A fatal failure inside a helper only leaves the helper; this wrapper ends the test too,
    // instead of counting rows that were never written.
    ASSERT_NO_FATAL_FAILURE(
        CorrerPuestos(QStringLiteral("LotesSeriesPuesto.UnPuesto"), *schema, QStringLiteral("P%1-"), 2, 120000));
    // With the default of 25 inserts, two workstations make 50 lots and 50 serial numbers.
    const qint64 total = 2 * AltasPorPuesto();
    // The underscore in the LIKE stands for the workstation's digit, so P1- and P2- are counted
    // together.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(DISTINCT Id_Lote) FROM Articulos_Lotes WHERE Lote LIKE 'P_-%'"))
                  .toLongLong(),
              total);
    // Every serial number points at the lot of its own text.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_LotesSeries S JOIN Articulos_Lotes L ON L.Id_Lote "
                                   "= S.Id_Lote AND CONCAT(L.Lote, '-S') = S.NroSerie WHERE S.NroSerie LIKE 'P_-%'"))
                  .toLongLong(),
              total);
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
}
