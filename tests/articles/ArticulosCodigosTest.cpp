// Article codes, notes, replacements and the composition editor's working
// copies on the real server: the code an insert is refused when another
// workstation took it, the supplier codes searched as typed, notes and
// additional lines stored, replacements without the deleted relations, and
// each open composition editor with its own tables, saved in one
// transaction.
#include "articles/Articulos.h"
#include "articles/ArticulosCodigos.h"
#include "articles/ArticulosInsumosABM.h"
#include "articles/ArticulosNotas.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/data/ServiciosDataModule.h"
#include "core/seam/DbError.h"
#include "core/seam/ErrorAlUsuario.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QSqlRecord>

using namespace trv;
using namespace trv::test;

namespace {

// These tests drive the article editors the way their screens do: suggest or look up a code, save,
// then read the tables back. Two kinds of reading matter throughout: one through a separate
// session, which sees what another workstation would see, and one through the connection the
// editors themselves use. Composition editors also share a limited pool of numbered slots, which
// each test takes before opening an editor and gives back after closing it.
inline constexpr char kEtiqueta[] = "artcodigos";
inline constexpr char kSemilla[] = "tests/articles/seeds/codigos-notas.sql";

class ArticulosCodigos : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    // Hides the function of the same name in the base class, because this suite loads two scripts,
    // the seed first, while the template parameters name only one.
    static void SetUpTestSuite()
    {
        schema = new QString(
            FreshCompany(QString::fromLatin1(kEtiqueta), true,
                         {QString::fromLatin1(kSemilla), QStringLiteral("db/testing/810-fallas-provocadas.sql")}));
    }
    // Reads through another session, so a change that the tested code left uncommitted would
    // normally not show here.
    static qint64 Entero(const QString& sql) { return OtraSesion(*schema).Valor(sql).toLongLong(); }
    // Reads on the application's own connection, which also sees its own uncommitted changes. A
    // save that failed without rolling back would therefore show up in the result.
    static QStringList Columna(const QString& sql, const char* col)
    {
        QStringList l;
        QSqlQuery q = Conexion().query(sql);
        while (q.next())
            l << q.record().value(QLatin1String(col)).toString();
        return l;
    }
    // The next number of the article series. SugerirCodigo builds its suggestion from it, and only
    // a stored suggestion moves it forward.
    static qint64 ProxNro()
    {
        return Entero(QStringLiteral("SELECT ProxNroCodigo FROM Codificacion WHERE Id_Codificacion = 40"));
    }
    // The supplies of an article in the table: "code:quantity:state".
    static QStringList Composicion(qint32 id)
    {
        // The state is printed, not filtered, so a supply that was taken out stays visible:
        // BUL-M8:10:22 is a row kept with state 22. Ordering by code makes the lists comparable.
        return Columna(QStringLiteral("SELECT CONCAT(A.Codigo, ':', I.Cantidad + 0, ':', I.Estado) AS F "
                                      "FROM Articulos_Insumos I JOIN Articulos A ON A.Id_Articulo = I.Id_ArtInsumo "
                                      "WHERE I.Id_Articulo = %1 ORDER BY A.Codigo, I.Estado")
                           .arg(id),
                       "F");
    }
};

// Keeps the order of the cursor, so comparing the result also checks how the query sorts. The
// column name must match: an unknown one yields empty texts, not an error.
QStringList Codigos(DataCursor& q, const char* col)
{
    QStringList l;
    for (int r = 0; r < q.recordCount(); ++r)
        l << q.record(r).value(QLatin1String(col)).toString();
    return l;
}

} // namespace

TEST_F(ArticulosCodigos, QuickCreationAdvancesTheSeriesOnlyAfterTheArticleWasStored)
{
    TPreguntasPantalla avisos;
    QStringList dichos;
    // Guardar reports its refusals through this callback. The list is captured by reference, so it
    // has to be cleared before each case.
    avisos.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    const qint64 antes = ProxNro();
    // An empty aviso means that no message at all may appear, and avance is how far the series
    // must move. Missing input gives Detenido, while a code that is already taken gives Fallido.
    struct Caso {
        const char* que;
        bool sugerir;
        const char* codigo; // empty: the suggestion
        const char* descripcion;
        TGuardadoAltaArticulo resultado;
        int avance;
        const char* aviso;
    } casos[] = {
        {"suggested", true, "", "Pincel cerda 2 pulgadas", TGuardadoAltaArticulo::Guardado, 1, ""},
        {"typed over the suggestion", true, "PIN-CERDA3", "Pincel cerda 3 pulgadas", TGuardadoAltaArticulo::Guardado, 0,
         ""},
        {"no description", true, "", "  ", TGuardadoAltaArticulo::Detenido, 0, "Debe asignar una Descripción"},
        {"no code", false, "", "Algo", TGuardadoAltaArticulo::Detenido, 0, "Debe asignar un Código"},
        {"an existing code", false, "PIN-LAT20", "Otra pintura", TGuardadoAltaArticulo::Fallido, 0,
         "El Artículo \"PIN-LAT20\" ya existe"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        dichos.clear();
        // Read again in each case, because a stored suggestion has moved the series in between.
        const qint64 nro = ProxNro();
        TAltaRapidaArticulo alta;
        QString codigo;
        if (c.sugerir) {
            ASSERT_TRUE(alta.SugerirCodigo(codigo));
            // The number is padded with zeros to six digits: 57 would give ART-000057. Suggesting
            // does not reserve the number, so after a case that stores nothing, the next
            // suggestion is the same.
            EXPECT_EQ(codigo, QStringLiteral("ART-%1").arg(nro, 6, 10, QLatin1Char('0')));
        }
        // A typed code replaces the suggestion. The article is then stored, but the series stays
        // where it was, since its number was not used.
        if (*c.codigo)
            codigo = QString::fromUtf8(c.codigo);
        TRArticulo a;
        EXPECT_EQ(alta.Guardar(codigo, QString::fromUtf8(c.descripcion), a, avisos), c.resultado);
        EXPECT_EQ(ProxNro(), nro + c.avance);
        EXPECT_EQ(dichos, *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList());
        if (c.resultado == TGuardadoAltaArticulo::Guardado) {
            EXPECT_GT(a.IdArticulo, 8105);
            EXPECT_EQ(a.Codigo.str(), codigo);
            EXPECT_EQ(a.CodigoExtenso.str(), codigo);
            EXPECT_EQ(a.Estado, 20);
        }
    }
    // Of the five cases only the first stored a suggested code, so the series has moved by exactly
    // one.
    EXPECT_EQ(ProxNro(), antes + 1);
    // An existing code forgets the suggestion.
    TAltaRapidaArticulo alta;
    QString codigo;
    ASSERT_TRUE(alta.SugerirCodigo(codigo));
    EXPECT_TRUE(alta.CodigoExiste(QStringLiteral("PIN-LAT10")));
    // Finding PIN-LAT10 has dropped the suggestion, although CodigoExiste looks like a plain
    // question. Callers must expect this side effect.
    EXPECT_FALSE(alta.SugNuevoCod());
    EXPECT_FALSE(alta.CodigoExiste(codigo));
}

TEST_F(ArticulosCodigos, ACodeAnotherWorkstationTookMeanwhileIsRefusedAndTheSeriesStays)
{
    TAltaRapidaArticulo alta;
    QString codigo;
    ASSERT_TRUE(alta.SugerirCodigo(codigo));
    // The code has to be free at this point. Otherwise the refusal below would not prove that
    // Guardar checks again when it stores.
    ASSERT_FALSE(alta.CodigoExiste(codigo));
    const qint64 nro = ProxNro();
    // The other workstation stores the same code between the check and the
    // insert.
    OtraSesion(*schema).Exec(QStringLiteral("INSERT INTO Articulos (Id_Entidad, Codigo, CodigoExtenso, Descripcion, "
                                            "Estado) VALUES (1, '%1', '%1', 'Alta del otro puesto', 20)")
                                 .arg(codigo));
    QStringList dichos;
    TPreguntasPantalla avisos;
    avisos.Avisar = [&](const TMensajePantalla& m) { dichos << m.Texto; };
    TRArticulo a;
    // The clash comes back as a result and a message, not as an exception, and the article keeps
    // the id 0.
    EXPECT_EQ(alta.Guardar(codigo, QStringLiteral("Mi alta"), a, avisos), TGuardadoAltaArticulo::Fallido);
    EXPECT_EQ(dichos, QStringList{TextoArticuloYaExiste(codigo)});
    EXPECT_EQ(a.IdArticulo, 0);
    EXPECT_EQ(ProxNro(), nro);
    // The only row with this code is the one from the other workstation.
    EXPECT_EQ(Entero(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Codigo = '%1'").arg(codigo)), 1);
    EXPECT_TRUE(SinTablasBloqueadas(*schema));
    // A deleted article's code is free again.
    OtraSesion(*schema).Exec(QStringLiteral("UPDATE Articulos SET Estado = 22 WHERE Codigo = '%1'").arg(codigo));
    // The same object saves the same code, so the failed attempt has left it usable. State 22 is
    // what frees the code.
    EXPECT_EQ(alta.Guardar(codigo, QStringLiteral("Mi alta"), a, avisos), TGuardadoAltaArticulo::Guardado);
}

TEST_F(ArticulosCodigos, TheCodePromptLooksUpShortCodesAndBarCodesAndNeverGivesADeactivatedArticle)
{
    // Only Encontrado hands over an id. A deactivated article is recognised and named in the
    // message, but its id stays 0, so a caller cannot use it by mistake.
    struct Caso {
        const char* codigo;
        TBusquedaCodigoArticulo r;
        qint32 id;
        const char* estado;
    } casos[] = {
        {"PIN-LAT20", TBusquedaCodigoArticulo::Encontrado, 8101, ""},
        {"7790001002010", TBusquedaCodigoArticulo::Encontrado, 8102, ""},
        // A bar code is not an article's short code, nor the reverse.
        {"7790001002", TBusquedaCodigoArticulo::NoExiste, 0, "El Artículo \"7790001002\" no existe"},
        {"PIN-VIEJA", TBusquedaCodigoArticulo::Desactivo, 0, "El Artículo \"PIN-VIEJA\" se encuentra desactivo."},
        {"7790001002027", TBusquedaCodigoArticulo::Desactivo, 0,
         "El Artículo \"7790001002027\" se encuentra desactivo."},
        {"A%", TBusquedaCodigoArticulo::NoExiste, 0, "El Artículo \"A%\" no existe"},
        {"", TBusquedaCodigoArticulo::Vacio, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        TRArticulo a;
        // Set to 99 beforehand, so an id of 0 after the call proves that a failed search clears
        // the old one.
        a.IdArticulo = 99;
        const QString cod = QString::fromUtf8(c.codigo);
        EXPECT_EQ(BuscarArticuloPorCodigo(cod, a), c.r);
        EXPECT_EQ(a.IdArticulo, c.id);
        EXPECT_EQ(TextoBusquedaCodigo(c.r, cod), QString::fromUtf8(c.estado));
    }
}

TEST_F(ArticulosCodigos, SupplierCodesAreSearchedAsTypedExactOrByTheirBeginning)
{
    // With similares the text must be the beginning of the code, and a proveedor of 0 means any
    // supplier. The signs % and _ are ordinary characters: A% finds A%B but not AB, and % alone
    // finds nothing. ABX-OLD is never found, not even by its beginning AB.
    struct Caso {
        const char* texto;
        bool similares;
        qint32 proveedor;
        QStringList codigos;
    } casos[] = {
        {"AB", false, 0, {"AB"}},     {"AB", true, 0, {"AB", "AB-100", "AB-200"}},
        {"AB", true, 14, {"AB-200"}}, {"A%", true, 0, {"A%B"}},
        {"A_", true, 0, {"A_B"}},     {"A%B", false, 0, {"A%B"}},
        {"%", true, 0, {}},           {"X'Q\\1", false, 0, {"X'Q\\1"}},
        {"ABX-OLD", false, 0, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.texto) + (c.similares ? " similares" : ""));
        DataCursor q(ConsultaCodigosProveedor(QString::fromUtf8(c.texto), c.similares, c.proveedor));
        q.open(Conexion().MyConnection);
        EXPECT_EQ(Codigos(q, "CodigoProv"), c.codigos);
    }
    DataCursor q(ConsultaCodigosProveedor(QStringLiteral("AB-100"), false, 0));
    q.open(Conexion().MyConnection);
    // Fatal on purpose of order: the lines below read record 0, which must exist.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.record(0).value(QStringLiteral("Id_Articulo")).toLongLong(), 8101);
    EXPECT_EQ(q.record(0).value(QStringLiteral("CodProveedor")).toString(), QStringLiteral("500"));
    EXPECT_EQ(q.record(0).value(QStringLiteral("Descripcion")).toString(),
              QStringLiteral("Pintura látex interior 20 l"));
    // Suppliers of an article: one line each; their codes without the rows
    // that only relate them.
    EXPECT_TRUE(ArticuloTieneProveedores(8104));
    // Id 0, an article without suppliers and an unknown article all give the same false.
    for (qint32 sin : {0, 8103, 99999})
        EXPECT_FALSE(ArticuloTieneProveedores(sin)) << sin;
    DataCursor p(ConsultaProveedoresArticulo(8104));
    p.open(Conexion().MyConnection);
    EXPECT_EQ(Codigos(p, "CodProveedor"), (QStringList{"500", "502"}));
    // Article 8104 does have suppliers, as the list above shows, but no code of its own under
    // supplier 12, so this list is empty.
    DataCursor c500(ConsultaCodigosDeProveedorArticulo(8104, 12));
    c500.open(Conexion().MyConnection);
    EXPECT_EQ(c500.recordCount(), 0);
    DataCursor c(ConsultaCodigosDeProveedorArticulo(8101, 12));
    c.open(Conexion().MyConnection);
    // AB-200, found above under supplier 14, is absent here.
    EXPECT_EQ(Codigos(c, "CodigoProv"), (QStringList{"AB", "AB-100"}));
}

TEST_F(ArticulosCodigos, NotesAreWrittenEditedAndDeletedAndTheLinesStoredInOneStatement)
{
    TNotasArticulo n(8104);
    n.Abrir();
    EXPECT_EQ(n.TextoCantidad(), QStringLiteral("No Posee Notas "));
    EXPECT_EQ(n.TituloMensaje(), QStringLiteral("Sin mensajes"));
    EXPECT_TRUE(n.NuevoHabilitado());
    EXPECT_FALSE(n.EditaHabilitado());
    n.Nuevo();
    EXPECT_EQ(n.TituloMensaje(), QStringLiteral("Mensajes Nuevo"));
    // While a new note is being written, another one cannot be started.
    EXPECT_FALSE(n.NuevoHabilitado());
    n.Texto = QStringLiteral("Usar con pintura al agua; 50% más rendimiento.");
    // Publicar takes true for a note begun with Nuevo and false for one opened with Editar.
    n.Publicar(true);
    EXPECT_EQ(n.TextoCantidad(), QStringLiteral("Posee 1 Notas"));
    EXPECT_EQ(n.TituloMensaje(), QStringLiteral("Mensaje 1 de 1"));
    // Joins the columns into one text, so a single comparison covers them. The date is compared
    // inside the server, with its own clock, and 1 means that it is today's.
    EXPECT_EQ(OtraSesion(*schema)
                  .Valor(QStringLiteral("SELECT CONCAT_WS('|', Mensaje, Id_Usuario, Estado, Fecha = CURDATE()) "
                                        "FROM Articulos_Mensajes WHERE Id_Articulo = 8104"))
                  .toString(),
              QStringLiteral("Usar con pintura al agua; 50% más rendimiento.|1|20|1"));
    n.Editar();
    n.Texto = QStringLiteral("Solo pintura al agua.");
    n.Publicar(false);
    EXPECT_EQ(n.Actual()->Mensaje, QStringLiteral("Solo pintura al agua."));
    // The note disappears from the editor, but its row stays in the table with state 22, as the
    // last check shows.
    n.Eliminar();
    EXPECT_EQ(n.TituloMensaje(), QStringLiteral("Sin mensajes"));
    EXPECT_FALSE(n.EditaHabilitado());
    EXPECT_EQ(Entero(QStringLiteral("SELECT Estado FROM Articulos_Mensajes WHERE Id_Articulo = 8104")), 22);

    TNotasArticulo dos(8101);
    dos.Abrir();
    EXPECT_EQ(dos.TextoCantidad(), QStringLiteral("Posee 2 Notas"));
    // With several notes the editor opens on the last one, not on the first.
    EXPECT_EQ(dos.TituloMensaje(), QStringLiteral("Mensaje 2 de 2"));
    EXPECT_EQ(dos.Actual()->Mensaje, QStringLiteral("Precio sujeto a cambio sin previo aviso."));

    // The quote, the backslash and the percent sign of the third line must come back unchanged,
    // and the three lines must keep their order.
    GuardarDescripcionAdicional(8105, QStringLiteral("Rinde 12 m2/l"), QStringLiteral("Secado 2 h"),
                                QStringLiteral("O'Neil \\ 100%"));
    QString r1, r2, r3;
    GetDescripcionAdicional(8105, r1, r2, r3);
    EXPECT_EQ((QStringList{r1, r2, r3}), (QStringList{"Rinde 12 m2/l", "Secado 2 h", "O'Neil \\ 100%"}));
}

TEST_F(ArticulosCodigos, TheReplacementsOfAMasterLeaveOutDeletedRelations)
{
    DataCursor m(ConsultaMaestrosReemplazo(8101));
    m.open(Conexion().MyConnection);
    ASSERT_EQ(m.recordCount(), 1);
    // The count leaves out deleted relations as well, so it agrees with the two codes listed
    // below.
    EXPECT_EQ(m.record(0).value(QStringLiteral("CantRelaciones")).toLongLong(), 2);
    DataCursor r(ConsultaReemplazos(8101));
    r.open(Conexion().MyConnection);
    EXPECT_EQ(Codigos(r, "Codigo"), (QStringList{"PIN-LAT10", "PIN-SAT20"}));
    DataCursor vacio(ConsultaReemplazos(8104));
    vacio.open(Conexion().MyConnection);
    EXPECT_EQ(vacio.recordCount(), 0);
    // Id 0 does not mean an empty result here, as it does in other functions: it lists all
    // masters.
    DataCursor todos(ConsultaMaestrosReemplazo(0));
    todos.open(Conexion().MyConnection);
    EXPECT_GT(todos.recordCount(), 5);
    EXPECT_EQ(TituloReemplazos(QStringLiteral("PIN-LAT20"), QStringLiteral("Pintura")),
              QStringLiteral("Reemplazos de ( PIN-LAT20 - Pintura )"));
}

TEST_F(ArticulosCodigos, NestedEditorsKeepTheirOwnWorkingCopiesAndSaveOnlyTheirRows)
{
    // The slot number becomes part of the names of the editor's tables, such as InsumosTMP1 for
    // slot 1. Two editors open at once therefore need different slots.
    const int r1 = TomarRanuraEditorInsumos();
    const int r2 = TomarRanuraEditorInsumos();
    ASSERT_EQ(r2, r1 + 1);
    {
        TEditorInsumos kit(9901, r1);
        kit.Abrir();
        EXPECT_EQ(Codigos(kit.Lista, "Codigo"), (QStringList{"CAJ-ARM", "DIS-115"}));
        // CAJ-ARM is itself a composition, the one opened below as 9902, while DIS-115 has no
        // supplies.
        EXPECT_EQ(Codigos(kit.Lista, "TieneInsumos"), (QStringList{"1", "0"}));
        // The quantity is cut to two decimals, not rounded: 2.559 is kept as 2.55, and further
        // down 4.129 becomes 4.12.
        kit.Agregar(8104, 2.559);
        EXPECT_TRUE(kit.DoChange);
        {
            // Opened while the kit still has an unsaved row, and destroyed at the end of this
            // block, so the checks after it show that neither its save nor its closing touched the
            // kit.
            TEditorInsumos caja(9902, r2);
            caja.Abrir();
            EXPECT_EQ(Codigos(caja.Lista, "Codigo"), (QStringList{"CAJ-MET", "BUL-M8"}));
            caja.Eliminar(5);
            caja.Agregar(8105, 1);
            caja.Eliminar(8105); // added and removed: never inserted
            caja.Guardar();
        }
        // The removed supply keeps its row with state 22. RODILLO-22 aside, the point is 8105: it
        // has no row in any state, because it never left the working copy.
        EXPECT_EQ(Composicion(9902), (QStringList{"BUL-M8:10:22", "CAJ-MET:1:20"}));
        // The parent's pending row is still there, and not yet in the table.
        EXPECT_EQ(Codigos(kit.Lista, "Codigo"), (QStringList{"CAJ-ARM", "DIS-115", "RODILLO-22"}));
        EXPECT_EQ(Codigos(kit.Lista, "Cantidad"), (QStringList{"2", "3", "2.55"}));
        // Saving the inner editor has written nothing for the kit, whose new supply exists only in
        // its working copy.
        EXPECT_EQ(Composicion(9901), (QStringList{"CAJ-ARM:2:20", "DIS-115:3:20"}));
        kit.CambiarCantidad(3, 4.129);
        kit.Guardar();
        // Only now do the new row and the changed quantity reach the table, and the untouched
        // CAJ-ARM stays as it was.
        EXPECT_EQ(Composicion(9901), (QStringList{"CAJ-ARM:2:20", "DIS-115:4.12:20", "RODILLO-22:2.55:20"}));
        EXPECT_FALSE(kit.DoChange);
    }
    // Each editor's tables went with it.
    EXPECT_FALSE(ExisteTabla(QStringLiteral("InsumosTMP%1").arg(r1)));
    // Closing an editor drops its tables but does not return its slot. Slots are released only
    // after their editors are gone, since a new editor given the same number would use the same
    // table names.
    LiberarRanuraEditorInsumos(r2);
    LiberarRanuraEditorInsumos(r1);
    EXPECT_EQ(RanurasEditorInsumosTomadas(), 0);
}

TEST_F(ArticulosCodigos, ASaveThatFailsLeavesTheCompositionAsItWas)
{
    const QStringList antes = Composicion(6);
    // The removal updates a row to state 22 and the addition inserts one, so each round makes a
    // different half of the save fail. In both, the other half must not survive.
    for (const char* op : {"INSERT", "UPDATE"}) {
        SCOPED_TRACE(op);
        const int r = TomarRanuraEditorInsumos();
        {
            TEditorInsumos e(6, r);
            e.Abrir();
            e.Eliminar(3);
            e.Agregar(5, 4);
            // MySQL keeps user variables per session, so they must be set on the connection that
            // Guardar itself uses.
            Conexion().exec(QStringLiteral("SET @FallaTabla = 'Articulos_Insumos', @FallaOperacion = '%1'").arg(op));
            EXPECT_THROW(e.Guardar(), DbError);
            // Cleared at once, so that later writes on this connection do not fail as well.
            Conexion().exec(QStringLiteral("SET @FallaTabla = NULL, @FallaOperacion = NULL"));
            // Composicion reads on the same connection, so it would also show changes that were
            // left in an open transaction.
            EXPECT_EQ(Composicion(6), antes);
            // The working copy is kept: a second save goes through.
            EXPECT_TRUE(e.DoChange);
        }
        LiberarRanuraEditorInsumos(r);
    }
}

TEST_F(ArticulosCodigos, ASupplyThatWouldMakeACycleOrRepeatIsRefused)
{
    const int r = TomarRanuraEditorInsumos();
    {
        TEditorInsumos caja(9903, r);
        caja.Abrir();
        // KIT-TALL contains CAJ-ARM, which contains CAJ-MET, the article being edited. Adding
        // KIT-TALL would close a circle over two levels, so the check has to follow the whole
        // chain and not just direct supplies. An empty text means that the supply is allowed.
        struct Caso {
            qint32 insumo;
            const char* rechazo;
        } casos[] = {
            {9903, "El Articulo CAJ-MET no puede ser insumo de CAJ-MET: CAJ-MET forma parte de su composición."},
            {9901, "El Articulo KIT-TALL no puede ser insumo de CAJ-MET: CAJ-MET forma parte de su composición."},
            {9902, "El Articulo CAJ-ARM no puede ser insumo de CAJ-MET: CAJ-MET forma parte de su composición."},
            {8104, ""},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.insumo);
            EXPECT_EQ(caja.RechazoInsumo(c.insumo), QString::fromUtf8(c.rechazo));
        }
        // Agregar applies the same check by itself, so a caller that skips RechazoInsumo still
        // cannot create a cycle.
        EXPECT_THROW(caja.Agregar(9901, 1), ErrorAlUsuario);
        caja.Agregar(8104, 1);
        try {
            // The first addition is only in the working copy, so the check for repeats has to look
            // there and not just in the saved table.
            caja.Agregar(8104, 1);
            ADD_FAILURE() << "a repeated supply went in";
        } catch (const ErrorAlUsuario& e) {
            EXPECT_EQ(e.text(),
                      QStringLiteral("El Articulo RODILLO-22 - Rodillo antigota 22 cm ya se encuentra asignado."));
        }
        // A quantity that is too large is refused with an error instead of being stored cut or
        // changed.
        EXPECT_THROW(caja.CambiarCantidad(8104, 1e15), ErrorAlUsuario);
    }
    LiberarRanuraEditorInsumos(r);
    // The kinds a composition may take.
    EXPECT_EQ(TiposInsumoPermitidos(TTipoArtArticulo), SetOfByte({TTipoArtServicio, TTipoArtInsumo}));
    EXPECT_EQ(TiposInsumoPermitidos(TTipoArtCompuesto),
              SetOfByte({TTipoArtArticulo, TTipoArtServicio, TTipoArtInsumo}));
    EXPECT_EQ(TiposInsumoPermitidos(TTipoArtInsumo), TSOBTiposArticulos());
    // 32 editors at most.
    QList<int> tomadas;
    for (int i = 0; i < kMaxEditoresInsumos; ++i)
        tomadas << TomarRanuraEditorInsumos();
    // Slots are numbered from 1, so the last one taken equals the limit. That leaves 0 free to
    // mean that no slot was available, and callers must check for it before opening an editor.
    EXPECT_EQ(tomadas.last(), kMaxEditoresInsumos);
    EXPECT_EQ(TomarRanuraEditorInsumos(), 0);
    // The slots outlive the test, so keeping them would leave none for the next one.
    for (int t : tomadas)
        LiberarRanuraEditorInsumos(t);
}

TEST_F(ArticulosCodigos, TheTreeHoldsEveryNodeWithItsCostAndThePricesEachType)
{
    const int r = TomarRanuraEditorInsumos();
    {
        // The grinder kit: the grinder and ten discs.
        TEditorInsumos kit(6, r);
        kit.Abrir();
        ASSERT_TRUE(kit.ArmarArbol({}));
        QStringList filas;
        for (int i = 0; i < kit.Arbol.recordCount(); ++i) {
            const QSqlRecord& f = kit.Arbol.record(i);
            // One line per node, as text, quantity, cost and level. The cost is already
            // multiplied: 10 discs give 6200, which is 620 each.
            filas << f.value(QStringLiteral("ArbolInsumos")).toString() + QLatin1Char('|') +
                         f.value(QStringLiteral("Cantidad")).toString() + QLatin1Char('|') +
                         f.value(QStringLiteral("CostoXCantidad")).toString() + QLatin1Char('|') +
                         f.value(QStringLiteral("Nivel")).toString();
        }
        // Sorted because the order of the nodes in the tree is not what this test checks.
        filas.sort();
        EXPECT_EQ(filas, (QStringList{" AMO-230 - Amoladora angular 230 mm 2200 W|1|29500|1",
                                      " DIS-115 - Disco de corte 115 mm x 25|10|6200|1"}));
        EXPECT_EQ(kit.TextoPrecios().split(QLatin1Char('\r')).size(), 7);
        EXPECT_EQ(kit.TituloPrecios(),
                  QStringLiteral("Precios del Articulo Compuesto : KIT-AMO - Kit amoladora con 10 discos"));
        // The working copy of an article without supplies is empty; so is
        // its tree.
        TEditorInsumos solo(8104, r + 1);
        // The kit is still open on slot r, so this editor works with r + 1 to keep its tables
        // apart.
        solo.Abrir();
        EXPECT_EQ(solo.Lista.recordCount(), 0);
        // The result tells whether there is a tree at all. An empty composition gives false and no
        // rows, not an exception.
        EXPECT_FALSE(solo.ArmarArbol({}));
        EXPECT_EQ(solo.Arbol.recordCount(), 0);
    }
    LiberarRanuraEditorInsumos(r);
}
