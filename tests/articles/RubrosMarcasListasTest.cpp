// Categories, category sets, brands and special price lists on the real
// server: set texts read strictly, the permission-25 check, saved sets
// combined, counts and searches of the category list, brands stored with a
// capital first letter, and special lists created, filled, raised, saved in
// one transaction, duplicated, deleted and printed.
#include "articles/Articulos.h"
#include "articles/ListasPreciosEspeciales.h"
#include "articles/RubrosMarcas.h"
#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "core/data/FallasInyectadas.h"
#include "core/data/UsuarioActivo.h"
#include "core/data/Usuarios.h"
#include "core/reports/ReportePaginas.h"
#include "core/seam/DbError.h"
#include "core/text/Conjuntos.h"
#include "support/EmpresaDeLaSuite.h"
#include "support/PdfText.h"
#include "support/QStringPrint.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace trv;
using namespace trv::test;

namespace {

// Both texts are named arrays because a string literal cannot itself be a template argument;
// EmpresaDeLaSuite needs objects with static storage to refer to.
inline constexpr char kEtiqueta[] = "rubrolista";
inline constexpr char kSemilla[] = "tests/articles/seeds/lotes-listas-rubros.sql";
class RubrosMarcasListas : public EmpresaDeLaSuite<kEtiqueta, kSemilla> {
protected:
    // A new OtraSesion is built for each call, so the checks do not read through Conexion(), which
    // the tests use for their own cursors. An SQL NULL arrives here as an empty text.
    QString Texto(const QString& sql) { return OtraSesion(*schema).Valor(sql).toString(); }
    void Exec(const QString& sql) { OtraSesion(*schema).Exec(sql); }
    // The saved prices of a list, "article:price:state" by article.
    QString Precios(qint64 lista)
    {
        // Rows are not filtered by Estado, so a deleted row shows up with its 22 instead of
        // vanishing. The second sort key keeps the text stable if an article were stored twice.
        // For a list without rows GROUP_CONCAT gives NULL, which the tests compare with an empty
        // QString.
        return Texto(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Id_Articulo, ':', Precio, ':', Estado) ORDER BY "
                                    "Id_Articulo, Id_ListaPrecioEspArt) FROM ListasPreciosEspecialesArticulos WHERE "
                                    "Id_ListaPrecioEsp = %1")
                         .arg(lista));
    }
    qint64 ListaNueva(const QString& nombre)
    {
        // Starting from NuevaListaPrecioEsp gives the list its number, dates and owner; the test
        // only sets the name. GuardarListaPrecioEsp writes the new id into the same record, so the
        // id may be read only after that call.
        TRListaPrecioEsp l = NuevaListaPrecioEsp();
        l.Descripcion = nombre;
        GuardarListaPrecioEsp(l);
        return l.IdListaPrecioEsp;
    }
};

} // namespace

TEST_F(RubrosMarcasListas, ConjuntosDeRubrosSeLeenEstrictamente)
{
    struct Caso {
        const char* texto;
        bool valido;
        // Null means the members are not compared: for "0-2047" they would be 2048 numbers, and a
        // refused text has none.
        const char* miembros; // DescomponerSet2048Str of a valid text
        const char* motivo;
    };
    // The valid rows pin overlap and order: "1-10,5,7-20" gives 1 to 20 once each, and "3, 1-2"
    // comes out sorted with its blank ignored. Among the refused ones, leading zeros do not get
    // "0000000002048" past the upper limit, and the reason quotes the number as it was typed.
    const Caso casos[] = {
        {"0-2047", true, nullptr, ""},
        {"1-10,5,7-20", true, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20", ""},
        {"3, 1-2", true, "1,2,3", ""},
        {"10-5", false, nullptr, "El rango \"10-5\" está escrito al revés."},
        {"2048", false, nullptr, "El rubro 2048 no existe: los rubros van de 0 a 2047."},
        {"1-99999", false, nullptr, "El rubro 99999 no existe: los rubros van de 0 a 2047."},
        {"0000000002048", false, nullptr, "El rubro 0000000002048 no existe: los rubros van de 0 a 2047."},
        {"1,,2", false, nullptr, "Rubro vacío o mal escrito en el conjunto."},
        {"5-", false, nullptr, "Rubro vacío o mal escrito en el conjunto."},
        {"1-2-3", false, nullptr, "Rango mal escrito en el conjunto: \"1-2-3\"."},
        {"1;DROP", false, nullptr, "El conjunto de rubros sólo admite números, ',' y '-'."},
        {"", false, nullptr, "Debe Asignar Rubro."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        // Set and reason are new for each row, so the empty reason expected for a valid text
        // cannot be hidden by one left from the row before.
        TipoSet2048 s;
        QString motivo;
        EXPECT_EQ(LeerConjuntoRubros(QString::fromUtf8(c.texto), s, motivo), c.valido);
        EXPECT_EQ(motivo, QString::fromUtf8(c.motivo));
        if (c.miembros) {
            EXPECT_EQ(DescomponerSet2048Str(QString::fromUtf8(c.texto)), QLatin1String(c.miembros));
        }
    }
}

TEST_F(RubrosMarcasListas, ElPermiso25LimitaLosConjuntosAceptados)
{
    struct Caso {
        int usuario;
        const char* texto;
        int resultado;
        // Null leaves the expanded list unchecked, as for the full range of user 1 and for the
        // refused texts.
        const char* whereIn;
        const char* mensaje;
        const char* edit;
    };
    // For user 3 a text passes when all its categories lie within 1-10. "5,18-20" is refused
    // although 5 is allowed, and the edit text then falls back to the permitted set "1-10". A text
    // that cannot be read is a different case: "20-10" stays in the edit so that it can be
    // corrected.
    const Caso casos[] = {
        {1, "0-2047", 1, nullptr, "", "0-2047"},
        {1, "3,1-2", 1, "1,2,3", "", "3,1-2"},
        {3, "1-10", 1, "1,2,3,4,5,6,7,8,9,10", "", "1-10"},
        {3, "2,4-6", 1, "2,4,5,6", "", "2,4-6"},
        {3, "5,18-20", 0, nullptr, "El Usuario \"rperez\", no posee permisos para relizar esta consulta.", "1-10"},
        {3, "0-2047", 0, nullptr, "El Usuario \"rperez\", no posee permisos para relizar esta consulta.", "1-10"},
        {3, "", 0, nullptr, "Debe Asignar Rubro.", ""},
        {3, "20-10", 0, nullptr, "El rango \"20-10\" está escrito al revés.", "20-10"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.usuario) + " " + c.texto);
        // The rows switch between users 1 and 3, so the active user is emptied and loaded again
        // before each call; otherwise a row could be judged by another user's permissions.
        VaciarRUsuarios(UsuarioActivo);
        SetUsuarioActivoById(c.usuario);
        const TAceptarRubros r = AceptarConjuntoRubros(QString::fromUtf8(c.texto));
        EXPECT_EQ(r.Resultado, c.resultado);
        EXPECT_EQ(r.Mensaje.Texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(r.TextoEdit, QString::fromUtf8(c.edit));
        if (c.resultado == 1) {
            // The accepted text is kept as typed, "3,1-2", while WhereInRubros holds the sorted,
            // expanded form "1,2,3" for use in a query.
            EXPECT_EQ(r.RubrosStr, QString::fromUtf8(c.texto));
            if (c.whereIn) {
                EXPECT_EQ(r.WhereInRubros, QLatin1String(c.whereIn));
            }
        }
    }
    // A permission value that is not a set cannot be checked: closed.
    Exec(QStringLiteral("UPDATE UsuariosPermisos SET Valor = '1-x' WHERE Id_Usuario = 3 AND Id_Permiso = 25"));
    // The last row left user 3 active and the user is not loaded again after the UPDATE, so this
    // result needs the permission to be read at the moment of the call. Category 1 was accepted
    // before under 1-10; now the answer is 2, distinct from the 0 of an ordinary refusal.
    const TAceptarRubros r = AceptarConjuntoRubros(QStringLiteral("1"));
    EXPECT_EQ(r.Resultado, 2);
    EXPECT_EQ(r.Mensaje.Texto, QStringLiteral("Error al obtener valor de permiso PerLimiteMaxAlFacturar"));
}

TEST_F(RubrosMarcasListas, ConjuntosGuardadosYCodigosElegidosSeCombinan)
{
    QStringList textos;
    for (const TConjuntoRubros& c : GetConjuntosRubros())
        textos << c.Texto + QLatin1Char('=') + c.ConjuntoRubros;
    EXPECT_EQ(textos, (QStringList{QStringLiteral("FER - Ferretería=1-2"), QStringLiteral("INS - Insumos=5-7"),
                                   QStringLiteral("PIN - Pinturería=3,9")}));
    struct Caso {
        const char* edit;
        const char* conjunto;
        const char* queda;
    };
    // The full range and an empty edit are replaced by the chosen set, since adding to
    // "everything" would narrow nothing. In the other cases the set is appended after a comma as
    // it stands, without sorting or merging: "5,1-2" and "3,9" give "5,1-2,3,9".
    const Caso casos[] = {
        {"0-2047", "1-2", "1-2"}, {"", "3,9", "3,9"}, {"5", "1-2", "5,1-2"}, {"5,1-2", "3,9", "5,1-2,3,9"}};
    for (const Caso& c : casos)
        EXPECT_EQ(CombinarConjuntoRubros(QLatin1String(c.edit), QLatin1String(c.conjunto)), QLatin1String(c.queda));
    // "&Rubros" twice accumulates.
    QString elegidos = AgregarCodigosRubros(QString(), {3, 1});
    // The codes keep the order in which they were chosen; they are not sorted.
    EXPECT_EQ(elegidos, QStringLiteral("3,1"));
    EXPECT_EQ(AgregarCodigosRubros(elegidos, {9}), QStringLiteral("3,1,9"));
    EXPECT_EQ(AgregarCodigosRubros(elegidos, {}), QStringLiteral("3,1"));
}

TEST_F(RubrosMarcasListas, ListaDeRubrosCuentaBuscaActivaEImprime)
{
    DataCursor q;
    q.setSql(SqlRubrosMuestra(true, true));
    q.open(Conexion().MyConnection);
    QStringList filas;
    // Cantidad comes padded to a fixed width, so it is trimmed before the comparison; the width
    // itself is checked after the list.
    for (int i = 0; i < q.recordCount(); ++i)
        filas << q.record(i).value(QStringLiteral("CodRubro")).toString() + QLatin1Char(':') +
                     q.record(i).value(QStringLiteral("Cantidad")).toString().trimmed();
    // Active categories 0, 1, 2, 3 and 9; the drills, grinders, generator and
    // kit, the chainsaw, the welder and the workshop kit with its two boxes
    // are of category 1; the card-surcharge article is one of category 9.
    EXPECT_EQ(filas, (QStringList{QStringLiteral("0:0"), QStringLiteral("1:9"), QStringLiteral("2:3"),
                                  QStringLiteral("3:1"), QStringLiteral("9:4")}));
    EXPECT_EQ(q.record(1).value(QStringLiteral("Cantidad")).toString().size(), 15);

    struct Busqueda {
        const char* texto;
        bool activos;
        int filas;
    };
    // A typed "%" finds nothing, so it is searched as a plain character and not as a wildcard, and
    // "'" must not break the statement. An empty search without the active filter gives all the
    // categories, 0 to 2047.
    const Busqueda busquedas[] = {{"herr", true, 1}, {"%", true, 0}, {"'", true, 0}, {"", false, 2048}};
    for (const Busqueda& b : busquedas) {
        SCOPED_TRACE(b.texto);
        DataCursor c;
        c.setSql(SqlRubrosMuestra(b.activos, false, QString::fromUtf8(b.texto)));
        c.open(Conexion().MyConnection);
        EXPECT_EQ(c.recordCount(), b.filas);
    }

    TRRubro r;
    ASSERT_TRUE(GetRRubro(77, r));
    // The apostrophe and the accent check that the name survives the update unchanged. Category 77
    // is not among the active ones listed above, so this also switches it on, which matters for
    // the next step.
    r.Nombre = QStringLiteral("Pinturería d'autor");
    r.Activo = true;
    UpdateRRubro(r);
    TRRubro leido;
    ASSERT_TRUE(GetRRubro(77, leido));
    EXPECT_EQ(leido.Nombre.str(), QStringLiteral("Pinturería d'autor"));
    EXPECT_TRUE(leido.Activo);

    // This also switches categories off: 0 has no articles and 77 was activated just above, and
    // neither is in the expected list.
    ActivarRubrosEnUso();
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(CodRubro ORDER BY CodRubro) FROM Articulos_Rubros WHERE "
                                   "Activo")),
              QStringLiteral("1,2,3,9"));
    ActivarTodosLosRubros();
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM Articulos_Rubros WHERE Activo")), QStringLiteral("2048"));

    QTemporaryDir dir;
    DataCursor p;
    // All 2048 categories are active by now, and the cursor is opened after those changes so that
    // the report prints the current state.
    p.setSql(SqlRubrosMuestra(false, true));
    p.open(Conexion().MyConnection);
    ReporteQr QR;
    ArmarReporteRubros(QR, &p, true);
    const QString pdf = dir.filePath(QStringLiteral("rubros.pdf"));
    QR.GuardarPDF(pdf);
    const QString texto = PdfText(pdf, 1, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("Rubros / Familias de Productos"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Herramientas"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Productos"))) << texto.toStdString();
}

TEST_F(RubrosMarcasListas, MarcasConMayusculaInicialBusquedaYBaja)
{
    struct Caso {
        const char* tipeada;
        const char* guardada;
    };
    // Only the first character is raised: "o'neil" keeps its small n after the apostrophe. "ñandú"
    // starts with a letter of two bytes in UTF-8, so raising a single byte would leave it wrong.
    const Caso casos[] = {{"dewalt", "Dewalt"}, {"ñandú tools", "Ñandú tools"}, {"o'neil & co", "O'neil & co"}};
    QList<qint32> ids;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipeada);
        TRMarca m;
        m.Marca = QString::fromUtf8(c.tipeada);
        GrabarMarca(m);
        // GrabarMarca puts the new id into the record. The check is an ASSERT because the steps
        // after the loop edit and delete by these ids.
        ASSERT_GT(m.IdMarca, 0);
        ids << m.IdMarca;
        EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT(Marca, '|', Id_Entidad, '|', Estado) FROM Articulos_Marcas "
                                       "WHERE Id_Marca = %1")
                            .arg(m.IdMarca)),
                  QString::fromUtf8(c.guardada) + QStringLiteral("|1|20"));
    }
    TRMarca m;
    ASSERT_TRUE(GetRMarca(ids[0], m));
    // A record that already has its id is updated, not added: the id stays the same, and the new
    // name gets its capital letter as on creation.
    m.Marca = QStringLiteral("dewalt industrial");
    GrabarMarca(m);
    EXPECT_EQ(m.IdMarca, ids[0]);
    EliminarMarca(ids[1]);

    // Gives the names in the order of the query, so the comparisons below check the sorting and
    // the filter together.
    const auto lista = [](const QString& busca) {
        DataCursor c;
        c.setSql(SqlMarcas(busca));
        c.open(Conexion().MyConnection);
        QStringList l;
        for (int i = 0; i < c.recordCount(); ++i)
            l << c.record(i).value(QStringLiteral("Marca")).toString();
        return l;
    };
    // "Ñandú tools" was deleted above and is missing here; Bosch and Makita were there before the
    // test.
    EXPECT_EQ(lista(QString()), (QStringList{QStringLiteral("Bosch"), QStringLiteral("Dewalt industrial"),
                                             QStringLiteral("Makita"), QStringLiteral("O'neil & co")}));
    EXPECT_EQ(lista(QStringLiteral("'")), QStringList{QStringLiteral("O'neil & co")});
    EXPECT_EQ(lista(QStringLiteral("%")), QStringList{});
}

TEST_F(RubrosMarcasListas, UnaListaNuevaVaDeHoyAHoyConElNumeroSiguienteAlMayor)
{
    // The date is taken from the server, since the new list's dates are compared with the server's
    // day and the local clock may differ.
    const QDate hoy = GetServerDateTime().date();
    TRListaPrecioEsp l = NuevaListaPrecioEsp();
    EXPECT_EQ(l.NroLista, 2); // the demo's list is number 1
    EXPECT_EQ(ToQDate(l.FechaAlta), hoy);
    EXPECT_DOUBLE_EQ(l.FechaDesde, l.FechaAlta);
    EXPECT_DOUBLE_EQ(l.FechaHasta, l.FechaDesde);
    EXPECT_FALSE(l.Expira);
    EXPECT_TRUE(l.Descripcion.str().startsWith(QStringLiteral("Precios Expeciales - ")));
    EXPECT_EQ(l.IdEntidad, 1);
    EXPECT_EQ(l.IdUsuario, 1);
    GuardarListaPrecioEsp(l);
    // The third list is saved before the second is deleted, so that the deletion leaves a gap in
    // the middle: 1, 3.
    const qint64 tercera = ListaNueva(QStringLiteral("Tercera"));
    // Deleting the second leaves the numbers taken: the next is above the highest.
    EliminarListaPrecioEsp(l.IdListaPrecioEsp);
    // The highest number is 3, so the next is 4. Counting the two remaining lists would give 3 and
    // collide with "Tercera"; filling the gap would give 2 again.
    EXPECT_EQ(ProximoNroListaEsp(), 4);
    EXPECT_EQ(
        Texto(QStringLiteral("SELECT NroLista FROM ListasPreciosEspeciales WHERE Id_ListaPrecioEsp = %1").arg(tercera)),
        QStringLiteral("3"));
    DataCursor q;
    q.setSql(SqlListasPreciosEsp());
    q.open(Conexion().MyConnection);
    EXPECT_EQ(q.recordCount(), 2);
}

TEST_F(RubrosMarcasListas, ListaLlenadaRecargadaGuardadaDuplicadaEImpresa)
{
    const qint64 id = ListaNueva(QStringLiteral("Mayoristas"));
    TListaEspTrabajo t;
    // The order matters: the work table is created first, then Abrir loads the list into it. Edits
    // stay in the work table until Guardar writes them to the list.
    t.CrearTabla();
    t.Abrir(id);
    EXPECT_EQ(t.CantidadArticulos(), 0);
    // Four ids are passed but 9801 is repeated, so three rows are added; the return value counts
    // rows, not ids.
    EXPECT_EQ(t.AgregarArticulos({9801, 9804, 9805, 9801}), 3);
    // Already live in the list: not added twice.
    EXPECT_EQ(t.AgregarArticulos({9804}), 0);
    // Only 9803 enters: 9804 is already in the list and keeps its price instead of taking 1, and
    // article 0 is dropped.
    EXPECT_EQ(t.AgregarPrecios({{9804, 1}, {9803, 7000}, {0, 5}}), 1);
    EXPECT_TRUE(t.HayCambios());
    // Not saved yet: nothing reaches the list.
    EXPECT_EQ(Precios(id), QString());
    // The surcharge changes the rows now in the work table: 9803 goes from 7000 to 7000 x 1.125 =
    // 7875, and 9804 from 12750.5 to 14344.3125. With false the four decimals are kept.
    t.RecargoDescuento(12.5, false);
    t.Guardar();
    EXPECT_FALSE(t.HayCambios());
    // 12.5 % multiplies by 1.125; the surcharge line is priced by its 8 %.
    EXPECT_EQ(Precios(id), QStringLiteral("9801:213738.75:20,9803:7875:20,9804:14344.3125:20,9805:9:20"));
    double precio = 0;
    ASSERT_TRUE(GetPrecioFromListaEspecial(qint32(id), 9801, precio));
    EXPECT_DOUBLE_EQ(precio, 213738.75);
    // DISTINCT giving a single value shows that no row was saved with another percentage.
    EXPECT_EQ(Texto(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT Recargo) FROM ListasPreciosEspecialesArticulos "
                                   "WHERE Id_ListaPrecioEsp = %1")
                        .arg(id)),
              QStringLiteral("12.5"));
    // A second save inserts nothing more.
    t.Guardar();
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ListasPreciosEspecialesArticulos WHERE Id_ListaPrecioEsp = "
                                   "%1")
                        .arg(id)),
              QStringLiteral("4"));

    const qint64 copia = DuplicarListaPrecioEsp(id, QStringLiteral("Mayoristas 2027"));
    ASSERT_GT(copia, id);
    EXPECT_EQ(Precios(copia), Precios(id));
    ASSERT_TRUE(GetPrecioFromListaEspecial(qint32(copia), 9804, precio));
    EXPECT_DOUBLE_EQ(precio, 14344.3125);
    // The copy takes the next number, 3, after the demo's list and "Mayoristas". IFNULL is needed
    // because CONCAT_WS skips NULLs and the fields after it would shift.
    EXPECT_EQ(Texto(QStringLiteral("SELECT CONCAT_WS('|', NroLista, Id_Empresa, IFNULL(ClaseEmpresa, 'N'), "
                                   "Descripcion, Estado) FROM ListasPreciosEspeciales WHERE Id_ListaPrecioEsp = %1")
                        .arg(copia)),
              QStringLiteral("3|0|N|Mayoristas 2027|20"));

    // The printout lists the saved prices.
    t.Abrir(id);
    DataCursor q;
    q.setSql(t.SqlArticulos());
    q.open(Conexion().MyConnection);
    ReporteQr QR;
    ArmarReporteListaEsp(QR, QStringLiteral("Mayoristas"), &q);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lista.pdf"));
    QR.GuardarPDF(pdf);
    const QString texto = PdfText(pdf);
    // Prices are printed with two decimals, a dot for thousands and a decimal comma, so the stored
    // 14344.3125 is looked for as "14.344,31".
    for (const char* s :
         {"Lista de precios Mayoristas", "MOT-4518", "Motosierra 45 cm 1800 W", "213.738,75", "14.344,31", "REC-FLE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
}

TEST_F(RubrosMarcasListas, DescuentoRedondeoPrecioCeroYFilasBorradasAntesDeGuardar)
{
    const qint64 id = ListaNueva(QStringLiteral("Descuentos"));
    // The rows are inserted directly to get states that the work table does not offer from the
    // start: a price of zero and a row already deleted. One arg() fills all the %1 marks.
    Exec(QStringLiteral("INSERT INTO ListasPreciosEspecialesArticulos (Id_ListaPrecioEsp, Id_Empresa, Id_Articulo, "
                        "Precio, Estado) VALUES (%1, 0, 9801, 1100, 20), (%1, 0, 9802, 0, 20), (%1, 0, 9803, 100, "
                        "20), (%1, 0, 9804, 12.34, 22)")
             .arg(id));
    TListaEspTrabajo t;
    t.CrearTabla();
    t.Abrir(id);
    // Of the four rows, 9804 is in state 22 and is not counted.
    EXPECT_EQ(t.CantidadArticulos(), 3);
    struct Caso {
        double p;
        bool redondea;
        const char* precios; // 9801, 9802, 9803, 9804
    };
    // Each row starts from the prices the row before it saved. A discount divides: -10 takes 1100
    // / 1.1 = 1000, not 1100 x 0.9 = 990. Then 5 with rounding gives 1050, and 90.909 x 1.05 =
    // 95.4545 becomes 95.5. A zero price stays zero and the deleted 9804 does not move.
    const Caso casos[] = {
        {-10, false, "9801:1000:20,9802:0:20,9803:90.9090909090909:20,9804:12.34:22"},
        {0, false, "9801:1000:20,9802:0:20,9803:90.9090909090909:20,9804:12.34:22"},
        {5, true, "9801:1050:20,9802:0:20,9803:95.5:20,9804:12.34:22"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.p);
        t.RecargoDescuento(c.p, c.redondea);
        t.Guardar();
        EXPECT_EQ(Precios(id), QLatin1String(c.precios));
    }

    // A row added and deleted before saving inserts nothing; a saved row
    // deleted is kept in state 22.
    t.AgregarArticulos({9805});
    DataCursor q;
    q.setSql(t.SqlArticulos());
    q.open(Conexion().MyConnection);
    // Work rows are looked up by article because EliminarArticulo takes IdDetTmp, the id of the
    // row in the work table, and a row not yet saved has no place in the list.
    for (int i = 0; i < q.recordCount(); ++i) {
        const qint32 art = q.record(i).value(QStringLiteral("Id_Articulo")).toInt();
        if (art == 9805 || art == 9803)
            t.EliminarArticulo(q.record(i).value(QStringLiteral("IdDetTmp")).toLongLong());
    }
    t.Guardar();
    EXPECT_EQ(Precios(id), QStringLiteral("9801:1050:20,9802:0:20,9803:95.5:22,9804:12.34:22"));

    // "Cancelar" drops what was not saved.
    t.CambiarPrecio(Valor<qint64>(QStringLiteral("SELECT IdDetTmp FROM ListasPreciosEspecialesArticulosTMP LIMIT 1")),
                    1);
    t.Cancelar();
    EXPECT_FALSE(t.HayCambios());

    // Deleting the list leaves its rows.
    EliminarListaPrecioEsp(id);
    // The two rows still in state 20 are 9801 and 9802; 9803 and 9804 were in 22 before the list
    // was deleted.
    EXPECT_EQ(Texto(QStringLiteral("SELECT COUNT(*) FROM ListasPreciosEspecialesArticulos WHERE Id_ListaPrecioEsp = "
                                   "%1 AND Estado = 20")
                        .arg(id)),
              QStringLiteral("2"));
}

TEST_F(RubrosMarcasListas, UnGuardadoQueFallaNoCambiaLaLista)
{
    const qint64 id = ListaNueva(QStringLiteral("Falla"));
    TListaEspTrabajo t;
    t.CrearTabla();
    t.Abrir(id);
    // A first successful save gives the list a stored row, so the failing save has both a price to
    // update and a row to insert.
    t.AgregarArticulos({9801});
    t.Guardar();
    const QString antes = Precios(id);
    t.RecargoDescuento(50, false);
    t.AgregarArticulos({9804});
    // The fault hits only the INSERT. If the update of 9801 were not in the same transaction, its
    // raised price would remain in the list after the error.
    InyectarFalla(QStringLiteral("INSERT"), QStringLiteral("ListasPreciosEspecialesArticulos"));
    EXPECT_THROW(t.Guardar(), DbError);
    QuitarFallasInyectadas();
    EXPECT_EQ(Precios(id), antes);
    // The pending edits must survive the failure, so that the same object can save again without
    // the user repeating them.
    EXPECT_TRUE(t.HayCambios());
    // 9801 carries the 50 %, 189990 x 1.5 = 284985. 9804 was added after the surcharge and keeps
    // its 12750.5.
    t.Guardar();
    EXPECT_EQ(Precios(id), QStringLiteral("9801:284985:20,9804:12750.5:20"));
}
