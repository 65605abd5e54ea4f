/*
 * Brings a spreadsheet into the articles, stock or company tables by way of two temporary tables.
 * CargarHoja stages the sheet as text, Relacionar pairs its columns with target fields, and
 * Previsualizar converts the paired cells into a working table and marks the rows that qualify in
 * DoInsUpt. The user can then edit, add or drop working rows before EscribirEnTabla writes the
 * marked ones, or the prices are read out with their article ids. Temporary tables belong to one
 * connection, so all steps must run on the same one and in this order.
 */
#include "articles/ImportacionDatos.h"

#include "core/data/Bloqueos.h"
#include "core/data/Consulta.h"
#include "core/data/DataModule.h"
#include "core/seam/ErrorAlUsuario.h"
#include "core/text/SqlTexto.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace trv {

namespace {

// The staging's own row number, never a sheet column's name.
const QString kFilaStaging = QStringLiteral("IdFilaPlanilla");
// Row number of the working table, separate from the key copied from the target table. Edits and
// deletions address rows by it, and it keeps the order of the sheet.
const QString kFilaTrabajo = QStringLiteral("IdFilaImp");
// A sheet is staged under this name first and takes the real name only once it is complete, so a
// failed load leaves the earlier staging in place.
const QString kStagingNueva = QStringLiteral("DataImpTMPNueva");
// Rows of one INSERT of the staging, and its placeholders at most (the
// server takes 65535).
constexpr int kFilasPorInsert = 500;
constexpr int kValoresPorInsert = 30000;

// Quotes a column name for SQL. A backtick inside is doubled, so a`b becomes `a``b` and cannot end
// the name early. Values are not meant for it.
QString Ident(const QString& nombre)
{
    QString n = nombre;
    n.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + n + QLatin1Char('`');
}

// A number as the sheet writes it, with a point or a comma before its
// decimals: at most 15 whole digits and 9 decimals.
const QString kPatronNumero = QStringLiteral("'^[-+]?([0-9]{1,15}([.][0-9]{0,9})?|[.][0-9]{1,9})$'");

// SQL for a staged cell as number text; the statement using it must give the staging the alias S.
// Each comma turns into a point, so "12,50" becomes 12.50, but "1.234,50" becomes 1.234.50, which
// the pattern refuses. "1.234" reads as a little over one, not as a thousand.
QString TextoNumero(const QString& col)
{
    return QStringLiteral("REPLACE(TRIM(S.") + Ident(col) + QStringLiteral("), ',', '.')");
}

// The pattern is tested before the CAST, so text that is no number becomes 0 instead of a partly
// read value or a server error in strict mode.
QString ExpresionNumero(const QString& col)
{
    const QString t = TextoNumero(col);
    return QStringLiteral("CASE WHEN ") + t + QStringLiteral(" REGEXP ") + kPatronNumero +
           QStringLiteral(" THEN CAST(") + t + QStringLiteral(" AS DECIMAL(30,9)) ELSE 0 END");
}

// Matches by part of the name: Codigo, CodigoExtenso and CodArt count as code fields, CodPostal
// and CodCondIVA do not. Previsualizar requires one such field, and CamposEditables locks them
// outside an insert, so a new field name containing these words changes both.
bool EsCampoCodigo(const QString& campo)
{
    return campo.contains(QStringLiteral("codigo"), Qt::CaseInsensitive) ||
           campo.contains(QStringLiteral("codart"), Qt::CaseInsensitive);
}

void Exec(const QString& sql) { Conexion().exec(sql); }

qint64 Contar(const QString& sql) { return Valor<qint64>(sql); }

// The live articles by code, their first id.
QString ArticulosVivos()
{
    return QStringLiteral("(SELECT Codigo, MIN(Id_Articulo) AS Id FROM Articulos "
                          "WHERE NOT (Estado = 22) AND (Codigo IS NOT NULL) GROUP BY Codigo)");
}

// A number as typed into the grid; empty is 0, nullopt no number.
std::optional<QString> NumeroEscrito(const QString& Texto)
{
    QString n = Texto.trimmed();
    n.replace(QLatin1Char(','), QLatin1Char('.'));
    if (n.isEmpty())
        return QStringLiteral("0");
    // The same rule as kPatronNumero, so the grid accepts what the sheet accepts; change both
    // together. The number is returned as text, so it reaches the server's DECIMAL without passing
    // through a binary double: "7,5" gives "7.5" and "abc" gives nullopt.
    static const QRegularExpression re(QStringLiteral("^[-+]?([0-9]{1,15}([.][0-9]{0,9})?|[.][0-9]{1,9})$"));
    if (!re.match(n).hasMatch())
        return std::nullopt;
    return n;
}

bool EsEmpresa(TTablaImportacion T)
{
    return T == TTablaImportacion::Clientes || T == TTablaImportacion::Proveedores ||
           T == TTablaImportacion::Vendedores || T == TTablaImportacion::Transportes;
}

// Returns the class as an SQL literal with its quotes, ready to be joined into a statement. Tables
// that are no company give an empty text, which would break the SQL, so callers test EsEmpresa
// first.
QString ClaseEmpresa(TTablaImportacion T)
{
    switch (T) {
    case TTablaImportacion::Clientes: return QStringLiteral("'C'");
    case TTablaImportacion::Proveedores: return QStringLiteral("'P'");
    case TTablaImportacion::Vendedores: return QStringLiteral("'V'");
    case TTablaImportacion::Transportes: return QStringLiteral("'T'");
    default: return QString();
    }
}

} // namespace

// MensajeEscrito picks a name by the numeric value of the table enum, so the order here must stay
// that of the enum.
QStringList NombresTablasImportacion()
{
    return {QStringLiteral("Articulos"),   QStringLiteral("Stock"),      QStringLiteral("Clientes"),
            QStringLiteral("Proveedores"), QStringLiteral("Vendedores"), QStringLiteral("Transportes"),
            QStringLiteral("Precios")};
}

QStringList NombresAccionesImportacion()
{
    return {QStringLiteral("IMPORTAR"), QStringLiteral("ACTUALIZAR"), QStringLiteral("PRECIOS")};
}

// The fields a sheet column may be paired with. The list also decides which names may enter SQL,
// since CheckCampo, Previsualizar and, for inserts, CamposEditables test against it. The names
// must be columns of TablaDestino; CodArt is the exception, and CrearTrabajo adds it to the
// working table. Anything that is neither stock nor a company gets the article fields.
QStringList CamposDestinoDe(TTablaImportacion T)
{
    if (T == TTablaImportacion::Stock)
        return {QStringLiteral("CodArt"), QStringLiteral("Stock")};
    if (EsEmpresa(T))
        return {QStringLiteral("Codigo"),     QStringLiteral("Nombre"),        QStringLiteral("Direccion"),
                QStringLiteral("Provincia"),  QStringLiteral("Localidad"),     QStringLiteral("Telefono"),
                QStringLiteral("Telefono2"),  QStringLiteral("Telefono3"),     QStringLiteral("Telefono4"),
                QStringLiteral("CodPostal"),  QStringLiteral("Contacto"),      QStringLiteral("PorcComisionVenta"),
                QStringLiteral("CodCondIVA"), QStringLiteral("TipoDocumento"), QStringLiteral("CUIT"),
                QStringLiteral("EMail"),      QStringLiteral("PaginaWeb")};
    return {QStringLiteral("Codigo"),          QStringLiteral("CodigoExtenso"),
            QStringLiteral("Descripcion"),     QStringLiteral("CostoUltimaCompra"),
            QStringLiteral("PrecioVenta1"),    QStringLiteral("PrecioVenta2"),
            QStringLiteral("PrecioVenta3"),    QStringLiteral("PrecioVenta4"),
            QStringLiteral("PrecioVenta5"),    QStringLiteral("PrecioVenta6"),
            QStringLiteral("Rubro"),           QStringLiteral("CantidadXPaquete"),
            QStringLiteral("NomUltProveedor"), QStringLiteral("Id_Marca")};
}

// Turns the headings into distinct column names, one for each heading and in the same order.
// Headings "Codigo", "" and "codigo" give CODIGO, CAMPO2 and CAMPO3: the server compares column
// names without regard to case, so the third would collide with the first.
QStringList NombresColumnasStaging(const QStringList& Encabezados)
{
    QStringList r;
    // The staging's own row number is taken from the start, so a heading of that name gets a
    // substitute.
    QSet<QString> usados{kFilaStaging.toUpper()};
    for (int i = 0; i < Encabezados.size(); ++i) {
        QString n = Encabezados.at(i).trimmed().toUpper();
        // 64 characters is the longest column name the server accepts.
        bool valido = !n.isEmpty() && n.size() <= 64 && !usados.contains(n);
        for (QChar c : n)
            if (c == QLatin1Char('`') || c == QLatin1Char('"') || c == QLatin1Char('\'') || c.unicode() < 32 ||
                c == QChar(0x00B4))
                valido = false;
        if (!valido) {
            n = QStringLiteral("CAMPO") + QString::number(i + 1);
            // A substitute can itself be taken: with the headings "CAMPO2" and an empty one, the
            // second column tries CAMPO2, finds it used and becomes CAMPO2_2.
            for (int k = 2; usados.contains(n); ++k)
                n = QStringLiteral("CAMPO") + QString::number(i + 1) + QLatin1Char('_') + QString::number(k);
        }
        usados.insert(n);
        r << n;
    }
    return r;
}

// Price type numbers are not consecutive: PrecioVenta4 is 5 and PrecioVenta5 is 7, so the type
// can't be calculated from the digit in the name. 0 means that the field is no price.
quint8 TipoPrecioDeCampo(const QString& Campo)
{
    static const QList<QPair<QString, quint8>> tipos = {
        {QStringLiteral("CostoUltimaCompra"), 1}, {QStringLiteral("PrecioVenta1"), 2},
        {QStringLiteral("PrecioVenta2"), 3},      {QStringLiteral("PrecioVenta3"), 4},
        {QStringLiteral("PrecioVenta4"), 5},      {QStringLiteral("PrecioVenta5"), 7},
        {QStringLiteral("PrecioVenta6"), 8}};
    for (const auto& t : tipos)
        if (t.first.compare(Campo, Qt::CaseInsensitive) == 0)
            return t.second;
    return 0;
}

QString CampoDeTipoPrecio(quint8 Tipo)
{
    // Looks the type up backwards through the article fields. The test for 0 matters because
    // fields such as Codigo also answer 0, and type 0 would otherwise return the first of them.
    for (const QString& c : CamposDestinoDe(TTablaImportacion::Articulos))
        if (Tipo != 0 && TipoPrecioDeCampo(c) == Tipo)
            return c;
    return QString();
}

void DescartarTablaTrabajoImportacion()
{
    Exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kTablaTrabajoImportacion + QLatin1Char(';'));
}

// Hands over the prices once: the working table is dropped after reading, even when the type has
// no field and the list is empty. Rows with article id 0 found no article and are left out. If the
// query raises, the table is still there.
QList<TPrecioImportado> TomarPreciosImportados(quint8 TipoPrecio)
{
    QList<TPrecioImportado> r;
    const QString campo = CampoDeTipoPrecio(TipoPrecio);
    if (!campo.isEmpty()) {
        QSqlQuery q = Conexion().query(QStringLiteral("SELECT Id_Articulo, CAST(") + Ident(campo) +
                                       QStringLiteral(" AS DECIMAL(30,9)) AS Precio FROM ") + kTablaTrabajoImportacion +
                                       QStringLiteral(" WHERE Id_Articulo > 0 ORDER BY ") + Ident(kFilaTrabajo) +
                                       QLatin1Char(';'));
        while (q.next()) {
            const Fila f(q.record());
            r << TPrecioImportado{qint32(f.i64("Id_Articulo")), f.d("Precio")};
        }
    }
    DescartarTablaTrabajoImportacion();
    return r;
}

QString PorcentajeHerramienta(double Porcentaje)
{
    // Written as a negated comparison so that NaN is refused too; a plain test for less than 0
    // would let it through into the SQL.
    if (!(Porcentaje >= 0))
        throw ErrorAlUsuario(QStringLiteral("El porcentaje no puede ser negativo."));
    return RealMySqlStr(2, Porcentaje);
}

TImportacionDatos::TImportacionDatos(TActionImportData Accion, qint64 IdEnt, qint32 IdSuc)
    : m_accion(Accion), m_idEnt(IdEnt), m_idSuc(IdSuc)
{}

// Going back to articles keeps action and table compatible, since stock can't be combined with the
// update action. SetTabla also clears the pairs made for the former choice, so the action has to
// be set before the pairing starts.
void TImportacionDatos::SetAccion(TActionImportData A)
{
    m_accion = A;
    SetTabla(TTablaImportacion::Articulos);
}

void TImportacionDatos::SetTabla(TTablaImportacion T)
{
    // Tested before anything changes, so a refused choice leaves the table and the pairs as they
    // were.
    if (T == TTablaImportacion::Stock && m_accion == TAImpDataUpdate)
        throw ErrorAlUsuario(kErrActualizarStock);
    m_tabla = T;
    // The pairs name fields of the former table, and the field map describes its columns. With the
    // map empty, HayTrabajo is false and the old preview can't be edited. The staged sheet stays
    // and can be paired again without reading the file.
    m_relaciones.clear();
    m_destino.clear();
}

void TImportacionDatos::SetEntidad(qint64 IdEnt, qint32 IdSuc)
{
    m_idEnt = IdEnt;
    m_idSuc = IdSuc;
}

// Affects only the marks of the price action. Id 0 matches articles of any supplier; with an id,
// the flag says whether the sheet carries the supplier's own article codes or the company's.
void TImportacionDatos::SetProveedor(qint64 IdProveedor, bool CodigosDelProveedor)
{
    m_idProveedor = IdProveedor;
    m_codigosProveedor = CodigosDelProveedor;
}

int TImportacionDatos::LeerPlanilla(const QString& Archivo)
{
    if (!QFileInfo::exists(Archivo))
        throw ErrorAlUsuario(QStringLiteral("No se encuentra la planilla ") + Archivo);
    HojaPlanilla h;
    try {
        LeerPrimeraHoja(Archivo, h);
        // An empty sheet is raised inside the try, so it reaches the user in the same words as an
        // unreadable file. CargarHoja is called outside it, so its errors keep their own text.
        if (h.Filas() < 1 || h.columnas < 1)
            throw ErrorPlanilla(QStringLiteral("la planilla está vacía"), false);
    } catch (const ErrorPlanilla& e) {
        throw ErrorAlUsuario(QStringLiteral("Imposible Abrir ") + Archivo + QStringLiteral(": ") + e.text());
    }
    return CargarHoja(h);
}

// Takes the first row as headings and stages the others as upper-case text; a sheet with headings
// alone is accepted and returns 0. Nothing in the object changes until the new staging is
// complete.
int TImportacionDatos::CargarHoja(const HojaPlanilla& Hoja)
{
    if (Hoja.Filas() < 1 || Hoja.columnas < 1)
        throw ErrorAlUsuario(QStringLiteral("La planilla no tiene columnas."));
    const QStringList nombres = NombresColumnasStaging(Hoja.filas.first());
    const int ncol = int(nombres.size());
    // Widths start at 1 so that a column with no content still gets a usable VARCHAR(1). The
    // heading row isn't measured, because it becomes the column names.
    QVector<int> ancho(ncol, 1);
    for (int f = 1; f < Hoja.Filas(); ++f)
        for (int c = 0; c < ncol; ++c)
            ancho[c] = std::max(ancho[c], int(Hoja.Texto(f, c).size()));
    QStringList defs{Ident(kFilaStaging) + QStringLiteral(" INT NOT NULL AUTO_INCREMENT PRIMARY KEY")};
    // Columns wider than 255 become MEDIUMTEXT, which counts for little in the server's limit of
    // 65535 bytes per row; a long VARCHAR in utf8mb4 can count four bytes for each character.
    for (int c = 0; c < ncol; ++c)
        defs << Ident(nombres.at(c)) +
                    (ancho[c] <= 255 ? QStringLiteral(" VARCHAR(") + N(ancho[c]) + QStringLiteral(")")
                                     : QStringLiteral(" MEDIUMTEXT")) +
                    QStringLiteral(" NOT NULL DEFAULT ''");
    Exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kStagingNueva + QLatin1Char(';'));
    try {
        Exec(QStringLiteral("CREATE TEMPORARY TABLE ") + kStagingNueva + QStringLiteral(" (") +
             defs.join(QStringLiteral(", ")) + QStringLiteral(") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;"));
        QStringList cols;
        for (const QString& n : nombres)
            cols << Ident(n);
        const QString fila =
            QLatin1Char('(') + QStringList(ncol, QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
        const QString cabeza = QStringLiteral("INSERT INTO ") + kStagingNueva + QStringLiteral(" (") +
                               cols.join(QStringLiteral(", ")) + QStringLiteral(") VALUES ");
        // Rows per statement, held back by both limits: 12 columns allow 2500 rows and are cut to
        // 500, while 100 columns allow 300, which stands. The lower bound of 1 keeps the loop
        // advancing on an extremely wide sheet, where the division gives 0.
        const int porInsert = std::clamp(kValoresPorInsert / std::max(1, ncol), 1, kFilasPorInsert);
        for (int f = 1; f < Hoja.Filas(); f += porInsert) {
            const int hasta = std::min(Hoja.Filas(), f + porInsert);
            QVariantList valores;
            valores.reserve((hasta - f) * ncol);
            for (int k = f; k < hasta; ++k)
                for (int c = 0; c < ncol; ++c) {
                    // An empty cell stays an empty text, never NULL.
                    const QString v = Hoja.Texto(k, c).toUpper();
                    valores << (v.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(v));
                }
            // The last batch may be shorter, so the row groups are repeated for hasta - f rows,
            // and the number of placeholders always equals the number of values.
            Conexion().queryBound(cabeza + QStringList(hasta - f, fila).join(QLatin1Char(',')), valores);
        }
        // The former staging goes only now, when all rows of the new one are in.
        Exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kTablaStaging + QLatin1Char(';'));
        Exec(QStringLiteral("ALTER TABLE ") + kStagingNueva + QStringLiteral(" RENAME TO ") + kTablaStaging +
             QLatin1Char(';'));
    } catch (...) {
        // A failure while cleaning up is swallowed, so the caller sees the error that stopped the
        // load and not a later one about the DROP.
        try {
            Exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kStagingNueva + QLatin1Char(';'));
        } catch (...) {
        }
        throw;
    }
    // Set after the swap, so the column names and the row count describe the staging that is
    // really there. The old pairs name columns of the former sheet and can't be kept.
    m_columnas = nombres;
    m_filas = Hoja.Filas() - 1;
    m_relaciones.clear();
    return m_filas;
}

QStringList TImportacionDatos::ColumnasLibres() const
{
    QStringList r = m_columnas;
    for (const TRelacionCampo& x : m_relaciones)
        r.removeAll(x.Columna);
    return r;
}

QStringList TImportacionDatos::CamposLibres() const
{
    QStringList r = CamposDestinoDe(m_tabla);
    for (const TRelacionCampo& x : m_relaciones)
        r.removeAll(x.Campo);
    return r;
}

// Both names must still be free, which keeps every column and every field in at most one pair.
// Without that, a field could appear twice in the INSERT of Previsualizar, which the server
// refuses.
bool TImportacionDatos::Relacionar(const QString& Columna, const QString& Campo)
{
    if (!ColumnasLibres().contains(Columna) || !CamposLibres().contains(Campo))
        return false;
    m_relaciones << TRelacionCampo{Columna, Campo};
    return true;
}

void TImportacionDatos::EliminarRelacion(int i)
{
    if (i >= 0 && i < m_relaciones.size())
        m_relaciones.removeAt(i);
}

bool TImportacionDatos::TieneCampoCodigo() const
{
    for (const TRelacionCampo& x : m_relaciones)
        if (EsCampoCodigo(x.Campo))
            return true;
    return false;
}

// Goes by the words "precio" and "costo" in the field name, so it returns CostoUltimaCompra and
// the PrecioVenta fields, in the order they were paired.
QStringList TImportacionDatos::CamposPrecio() const
{
    QStringList r;
    for (const TRelacionCampo& x : m_relaciones)
        if (x.Campo.contains(QStringLiteral("precio"), Qt::CaseInsensitive) ||
            x.Campo.contains(QStringLiteral("costo"), Qt::CaseInsensitive))
            r << x.Campo;
    return r;
}

QString TImportacionDatos::TablaDestino() const
{
    if (m_tabla == TTablaImportacion::Stock)
        return QStringLiteral("Stock");
    if (EsEmpresa(m_tabla))
        return QStringLiteral("Empresas");
    return QStringLiteral("Articulos");
}

// Reads the columns of the target table from the server's catalogue. The types found here decide
// whether a cell is converted, rounded or cut, so this has to come before CrearTrabajo and the
// INSERT of the preview. Names are stored in upper case to make lookups independent of case.
void TImportacionDatos::LeerDestino()
{
    m_destino.clear();
    m_columnasDestino.clear();
    m_clave.clear();
    // Columns without a character length come back as 0, which the later steps take as "do not
    // cut".
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, COLUMN_TYPE, IFNULL(CHARACTER_MAXIMUM_LENGTH, 0) AS Ancho, "
                       "EXTRA FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ") +
        StrMySqlStr(TablaDestino()) + QStringLiteral(" ORDER BY ORDINAL_POSITION;"));
    static const QSet<QString> numeros{
        QStringLiteral("tinyint"), QStringLiteral("smallint"), QStringLiteral("mediumint"), QStringLiteral("int"),
        QStringLiteral("bigint"),  QStringLiteral("double"),   QStringLiteral("float"),     QStringLiteral("decimal")};
    while (q.next()) {
        const Fila f(q.record());
        CampoDestino c;
        c.tipo = f.s("DATA_TYPE").toLower();
        c.columna = f.s("COLUMN_TYPE");
        c.ancho = f.i64("Ancho");
        c.numero = numeros.contains(c.tipo);
        const QString nombre = f.s("COLUMN_NAME");
        // The auto-increment column is remembered as the key: the working table must give that
        // property up, and an insert must leave the column out.
        if (f.s("EXTRA").contains(QStringLiteral("auto_increment"), Qt::CaseInsensitive))
            m_clave = nombre;
        m_destino.insert(nombre.toUpper(), c);
        m_columnasDestino << nombre;
    }
}

bool TImportacionDatos::EsNumerico(const QString& Campo) const { return m_destino.value(Campo.toUpper()).numero; }

// The field name is joined into the SQL of the price tools, so only a paired field from the list
// of the current table is let through. The comparison is exact, including case.
void TImportacionDatos::CheckCampo(const QString& Campo) const
{
    bool esta = false;
    for (const TRelacionCampo& x : m_relaciones)
        esta = esta || x.Campo == Campo;
    if (!esta || !CamposDestinoDe(m_tabla).contains(Campo))
        throw ErrorAlUsuario(QStringLiteral("El campo ") + Campo + QStringLiteral(" no está relacionado."));
}

// Makes an empty copy of the target table and loosens it for working rows. It needs m_clave and
// the column types, so LeerDestino runs first. LIKE brings the columns, defaults and indexes along
// but no rows.
void TImportacionDatos::CrearTrabajo()
{
    const QString t = kTablaTrabajoImportacion;
    Exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + t + QLatin1Char(';'));
    Exec(QStringLiteral("CREATE TEMPORARY TABLE ") + t + QStringLiteral(" LIKE ") + TablaDestino() + QLatin1Char(';'));
    // The working rows repeat codes and take the matched rows' ids: no key of
    // the table's stays unique there.
    QStringList alter;
    // An index over several columns has one catalogue row per column. DISTINCT keeps it from being
    // dropped twice, which would fail the whole ALTER.
    QSqlQuery q = Conexion().query(
        QStringLiteral("SELECT DISTINCT INDEX_NAME FROM INFORMATION_SCHEMA.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                       "AND TABLE_NAME = ") +
        StrMySqlStr(TablaDestino()) + QStringLiteral(" AND NON_UNIQUE = 0;"));
    while (q.next()) {
        const QString indice = Fila(q.record()).s("INDEX_NAME");
        alter << (indice == QLatin1String("PRIMARY") ? QStringLiteral("DROP PRIMARY KEY")
                                                     : QStringLiteral("DROP INDEX ") + Ident(indice));
    }
    // Restating the column type without AUTO_INCREMENT takes that property away. A table can have
    // only one such column, and the row number added next needs it.
    if (!m_clave.isEmpty())
        alter << QStringLiteral("MODIFY ") + Ident(m_clave) + QLatin1Char(' ') +
                     m_destino.value(m_clave.toUpper()).columna + QStringLiteral(" NULL DEFAULT 0");
    alter << QStringLiteral("ADD COLUMN ") + Ident(kFilaTrabajo) +
                 QStringLiteral(" INT NOT NULL AUTO_INCREMENT PRIMARY KEY");
    alter << QStringLiteral("ADD COLUMN IF NOT EXISTS DoInsUpt TINYINT(1) NOT NULL DEFAULT 0");
    // Table Stock stores article ids while the sheet brings codes, so the code needs a place of
    // its own until Previsualizar has looked up the id.
    if (m_tabla == TTablaImportacion::Stock)
        alter << QStringLiteral("ADD COLUMN CodArt VARCHAR(20) NULL");
    // Everything goes in one ALTER because the changes depend on each other: an AUTO_INCREMENT
    // column must have a key, so the primary key can't be dropped first while the old column still
    // counts by itself.
    Exec(QStringLiteral("ALTER TABLE ") + t + QLatin1Char(' ') + alter.join(QStringLiteral(", ")) + QLatin1Char(';'));
}

// Fills what the sheet doesn't bring. Donde is either empty, for all working rows, or a complete
// WHERE clause with a leading blank, for one row. Running it again leaves values alone that are
// already filled, apart from company, branch, dates, unit, class and province code, which are set
// each time.
void TImportacionDatos::ValoresPorDefecto(const QString& Donde) const
{
    const QString t = kTablaTrabajoImportacion;
    QStringList sets{QStringLiteral("Id_Entidad = ") + N(m_idEnt)};
    if (m_tabla != TTablaImportacion::Stock)
        sets << QStringLiteral("Id_Sucursal = ") + N(m_idSuc);
    if (m_tabla == TTablaImportacion::Articulos) {
        sets << QStringLiteral("Id_Unidad = 7")
             << QStringLiteral("CodigoExtenso = IF(IFNULL(CodigoExtenso, '') = '', Codigo, CodigoExtenso)");
        for (int i = 1; i <= 6; ++i)
            sets << QStringLiteral("Recargos%1 = IFNULL(Recargos%1, 0)").arg(i);
        sets << QStringLiteral("FechaAlta = CURDATE()") << QStringLiteral("FechaUltimoCambio = CURDATE()");
    } else if (EsEmpresa(m_tabla)) {
        // Missing and 0 are treated alike, and a cell that was no number has already become 0:
        // "abc" in CodCondIVA ends up as 2, and an empty TipoDocumento as 80.
        sets << QStringLiteral("CodCondIVA = IF(IFNULL(CodCondIVA, 0) = 0, 2, CodCondIVA)")
             << QStringLiteral("TipoDocumento = IF(IFNULL(TipoDocumento, 0) = 0, 80, TipoDocumento)")
             << QStringLiteral("Clase = ") + ClaseEmpresa(m_tabla)
             << QStringLiteral("CodigoProvincia = (SELECT P.Id_Provincia FROM vxtables.Provincias P "
                               "WHERE UPPER(P.Provincia) = UPPER(") +
                    t + QStringLiteral(".Provincia) ORDER BY P.Id_Provincia LIMIT 1)");
    }
    Exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) + Donde +
         QLatin1Char(';'));
}

// Rebuilds the working table from the staging, so running it again throws away all grid edits. The
// checks come first and leave an earlier preview untouched when they fail. After that the order is
// fixed: read the target's columns, create the table, copy the cells, fill the defaults, mark the
// rows, count.
TConteoImportacion TImportacionDatos::Previsualizar()
{
    if (!TieneCampoCodigo())
        throw ErrorAlUsuario(kErrSinCampoCodigo);
    if (m_accion == TAImpDataUpdatePrices && m_codigosProveedor && m_idProveedor == 0)
        throw ErrorAlUsuario(kErrSinProveedor);
    if (!HayPlanilla())
        throw ErrorAlUsuario(QStringLiteral("No se ha leido ninguna planilla."));
    LeerDestino();
    CrearTrabajo();
    // CodArt isn't a column of the real Stock table, so LeerDestino can't find it. Entered by
    // hand, it is cut to the 20 characters of the column CrearTrabajo adds.
    if (m_tabla == TTablaImportacion::Stock)
        m_destino.insert(QStringLiteral("CODART"), CampoDestino{QStringLiteral("varchar"), QString(), 20, false});

    // The rows: numbers from the cells bound for number fields (a comma
    // before the decimals, an empty cell or no number at all gives 0),
    // texts as staged, cut to their field.
    QStringList cols, valores, noNumericos;
    for (const TRelacionCampo& x : m_relaciones) {
        // A pair whose column or field no longer exists is passed over, so it can't break the
        // statement.
        if (!m_columnas.contains(x.Columna) || !CamposDestinoDe(m_tabla).contains(x.Campo))
            continue;
        const CampoDestino d = m_destino.value(x.Campo.toUpper());
        cols << Ident(x.Campo);
        if (d.numero) {
            // Only double, float and decimal keep their decimals. For whole-number columns the
            // value is rounded explicitly: "2,7" in CantidadXPaquete is stored as 3 if that column
            // is an integer.
            const bool entero = d.tipo != QLatin1String("double") && d.tipo != QLatin1String("float") &&
                                d.tipo != QLatin1String("decimal");
            valores << (entero ? QStringLiteral("ROUND(") + ExpresionNumero(x.Columna) + QLatin1Char(')')
                               : ExpresionNumero(x.Columna));
            // Counts cells that have content but are no number: "N/A" is imported as 0 and
            // counted, while an empty cell is imported as 0 and not counted. It reads the staging,
            // because the working table no longer shows the difference.
            noNumericos << QStringLiteral("SUM(TRIM(S.") + Ident(x.Columna) + QStringLiteral(") <> '' AND NOT (") +
                               TextoNumero(x.Columna) + QStringLiteral(" REGEXP ") + kPatronNumero +
                               QStringLiteral("))");
        } else if (d.ancho > 0) {
            // Cutting to the column width keeps a long text from stopping the whole INSERT in
            // strict mode.
            valores << QStringLiteral("LEFT(S.") + Ident(x.Columna) + QStringLiteral(", ") + N(d.ancho) +
                           QLatin1Char(')');
        } else {
            valores << QStringLiteral("S.") + Ident(x.Columna);
        }
    }
    if (EsEmpresa(m_tabla)) {
        cols << QStringLiteral("Clase");
        valores << ClaseEmpresa(m_tabla);
    }
    const QString t = kTablaTrabajoImportacion;
    // Reading in staging order makes the new row numbers follow the sheet, and every later ORDER
    // BY relies on them.
    Exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
         QStringLiteral(")\nSELECT ") + valores.join(QStringLiteral(", ")) + QStringLiteral("\nFROM ") + kTablaStaging +
         QStringLiteral(" S ORDER BY S.") + Ident(kFilaStaging) + QLatin1Char(';'));

    ValoresPorDefecto(QString());

    // Marks, kept in the working table alone.
    const QString vivos = ArticulosVivos();
    if (m_accion == TAImpDataUpdatePrices) {
        if (m_idProveedor == 0) {
            // With no supplier chosen, every live article can match by code. The LEFT JOIN also
            // reaches rows without a match and gives them mark 0 and id 0.
            Exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" T LEFT JOIN ") + vivos +
                 QStringLiteral(" A ON (A.Codigo = T.Codigo)\nSET T.DoInsUpt = (A.Id IS NOT NULL), T.Id_Articulo = "
                                "IFNULL(A.Id, 0);"));
        } else if (m_codigosProveedor) {
            // Here T.Codigo still holds the supplier's code. A match marks the row and replaces
            // that code with the article's own. If a supplier code is linked to live articles 31
            // and 18, the subquery leaves only 18, so a row can't match twice. Links in state 3 or
            // 22 don't count.
            Exec(QStringLiteral("UPDATE ") + t +
                 QStringLiteral(
                     " T JOIN (SELECT P.CodArtProveedor, MIN(P.Id_Articulo) AS Id FROM Articulos_Proveedores P "
                     "JOIN Articulos A ON (A.Id_Articulo = P.Id_Articulo) AND NOT (A.Estado = 22) "
                     "WHERE (P.Id_Proveedor = ") +
                 N(m_idProveedor) +
                 QStringLiteral(") AND NOT (P.Estado IN (3, 22)) GROUP BY P.CodArtProveedor) X ON (X.CodArtProveedor = "
                                "T.Codigo)\nJOIN Articulos A ON (A.Id_Articulo = X.Id)\nSET T.DoInsUpt = True, "
                                "T.Id_Articulo = X.Id, T.Codigo = A.Codigo;"));
            // The inner join above never touches unmatched rows, so their id is brought to 0
            // separately; the price readers skip rows by that value.
            Exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET Id_Articulo = 0 WHERE NOT DoInsUpt;"));
        } else {
            // The codes are the company's own here, and the supplier only narrows the choice: a
            // row is marked when a live article with its code has this supplier in
            // Id_UltProveedor. The statement after it uses that mark to fill in ids and sets 0 for
            // all the others.
            Exec(QStringLiteral("UPDATE ") + t +
                 QStringLiteral(" T JOIN (SELECT Codigo, MIN(Id_Articulo) AS Id FROM Articulos WHERE NOT (Estado = 22) "
                                "AND (Id_UltProveedor = ") +
                 N(m_idProveedor) +
                 QStringLiteral(") GROUP BY Codigo) A ON (A.Codigo = T.Codigo)\nSET T.DoInsUpt = True;"));
            Exec(
                QStringLiteral("UPDATE ") + t + QStringLiteral(" T LEFT JOIN ") + vivos +
                QStringLiteral(" A ON (A.Codigo = T.Codigo)\nSET T.Id_Articulo = IF(T.DoInsUpt, IFNULL(A.Id, 0), 0);"));
        }
    } else if (m_tabla == TTablaImportacion::Stock) {
        // A stock row qualifies when its code names a live article. The id found here is what gets
        // written to Stock; the code itself stays behind in the working table.
        Exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" T LEFT JOIN ") + vivos +
             QStringLiteral(" A ON (A.Codigo = T.CodArt)\nSET T.DoInsUpt = (A.Id IS NOT NULL), T.Id_Articulo = "
                            "IFNULL(A.Id, 0);"));
    } else {
        const QString destino = TablaDestino();
        // A missing state is read as 20, so such a row counts as existing; a bare comparison with
        // NULL would be neither true nor false and would hide it.
        QString existe = QStringLiteral("EXISTS (SELECT 1 FROM ") + destino +
                         QStringLiteral(" D WHERE (D.Codigo = T.Codigo) AND NOT (IFNULL(D.Estado, 20) = 22)");
        // Company codes are compared within one entity, so the same code in another entity doesn't
        // count as existing.
        if (EsEmpresa(m_tabla))
            existe += QStringLiteral(" AND (D.Id_Entidad = ") + N(m_idEnt) + QLatin1Char(')');
        existe += QLatin1Char(')');
        // One condition serves both actions: an insert marks the rows whose code is not there yet,
        // an update those whose code is.
        Exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" T SET T.DoInsUpt = ") +
             (m_accion == TAImpDataInsert ? QStringLiteral("NOT ") : QString()) + existe + QLatin1Char(';'));
    }

    TConteoImportacion c;
    c.Procesados = Contar(QStringLiteral("SELECT COUNT(*) FROM ") + t + QLatin1Char(';'));
    // DoInsUpt means "new" for an insert and "found" for an update, so these figures change their
    // meaning with the action; the two message methods word them accordingly. NoNumericos counts
    // cells, not rows, and one row can add several.
    c.Marcados = Contar(QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE DoInsUpt;"));
    c.SinMarcar = c.Procesados - c.Marcados;
    if (!noNumericos.isEmpty())
        c.NoNumericos = Contar(QStringLiteral("SELECT ") + noNumericos.join(QStringLiteral(" + ")) +
                               QStringLiteral(" FROM ") + kTablaStaging + QStringLiteral(" S;"));
    m_conteo = c;
    return c;
}

// Returns the text of the query only. The row number comes first because EditarCelda and
// EliminarFila need it to address a row. An insert shows every target field, so that gaps can be
// filled by hand; the other actions show just the paired ones. Unmarked rows are left out.
QString TImportacionDatos::SQLPrevisualizacion() const
{
    QStringList cols{Ident(kFilaTrabajo)};
    if (m_accion == TAImpDataUpdatePrices || m_tabla == TTablaImportacion::Stock)
        cols << QStringLiteral("Id_Articulo");
    if (m_accion == TAImpDataInsert) {
        for (const QString& c : CamposDestinoDe(m_tabla))
            cols << Ident(c);
    } else {
        for (const TRelacionCampo& x : m_relaciones)
            cols << Ident(x.Campo);
    }
    return QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
           kTablaTrabajoImportacion + QStringLiteral(" WHERE DoInsUpt ORDER BY ") + Ident(kFilaTrabajo) +
           QLatin1Char(';');
}

QStringList TImportacionDatos::CamposEditables() const
{
    QStringList r;
    if (m_accion == TAImpDataInsert)
        return CamposDestinoDe(m_tabla);
    // The codes made the marks and found the articles: they stay as read.
    for (const TRelacionCampo& x : m_relaciones)
        if (!EsCampoCodigo(x.Campo))
            r << x.Campo;
    return r;
}

// True from the moment LeerDestino fills the field map until SetTabla empties it; the server isn't
// asked whether the table exists.
bool TImportacionDatos::HayTrabajo() const { return !m_destino.isEmpty(); }

// Changes one cell of the working table and returns the value as the server stored it, so the grid
// can show the effect of rounding or cutting: "2,7" typed into a whole-number field comes back as
// 3. The field name goes into the SQL and is therefore checked against CamposEditables; the value
// is bound.
QVariant TImportacionDatos::EditarCelda(qint64 IdFila, const QString& Campo, const QString& Texto)
{
    if (!HayTrabajo() || !CamposEditables().contains(Campo))
        throw ErrorAlUsuario(QStringLiteral("El campo ") + Campo + QStringLiteral(" no se puede modificar."));
    const QString t = kTablaTrabajoImportacion;
    const QString fila = QStringLiteral(" WHERE ") + Ident(kFilaTrabajo) + QStringLiteral(" = ") + N(IdFila);
    // An UPDATE on a missing row would change nothing and raise nothing, so a row deleted
    // meanwhile is reported here.
    if (Contar(QStringLiteral("SELECT COUNT(*) FROM ") + t + fila + QLatin1Char(';')) == 0)
        throw ErrorAlUsuario(QStringLiteral("El registro ya no existe."));
    const CampoDestino d = m_destino.value(Campo.toUpper());
    QString valor = QStringLiteral("?");
    QVariant dato;
    if (d.numero) {
        const std::optional<QString> n = NumeroEscrito(Texto);
        // Stricter than the sheet import: text that is no number is refused here instead of
        // becoming 0, since the user can correct it at once.
        if (!n)
            throw ErrorAlUsuario(QStringLiteral("Valor Incorrecto en ") + Campo + QStringLiteral(": ") + Texto);
        const bool entero =
            d.tipo != QLatin1String("double") && d.tipo != QLatin1String("float") && d.tipo != QLatin1String("decimal");
        valor = entero ? QStringLiteral("ROUND(CAST(? AS DECIMAL(30,9)))") : QStringLiteral("CAST(? AS DECIMAL(30,9))");
        dato = *n;
    } else {
        // Upper case and cut, the same treatment staged cells get, so typed codes compare like
        // imported ones.
        QString txt = Texto.toUpper();
        if (d.ancho > 0)
            txt = txt.left(int(d.ancho));
        dato = txt;
    }
    Conexion().queryBound(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + Ident(Campo) +
                              QStringLiteral(" = ") + valor + fila + QLatin1Char(';'),
                          {dato});
    // A stock row follows the article of its code.
    if (m_tabla == TTablaImportacion::Stock && Campo.compare(QStringLiteral("CodArt"), Qt::CaseInsensitive) == 0)
        Exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" T LEFT JOIN ") + ArticulosVivos() +
             QStringLiteral(" A ON (A.Codigo = T.CodArt) SET T.Id_Articulo = IFNULL(A.Id, 0) WHERE T.") +
             Ident(kFilaTrabajo) + QStringLiteral(" = ") + N(IdFila) + QLatin1Char(';'));
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT ") + Ident(Campo) + QStringLiteral(" AS Valor FROM ") + t +
                                   fila + QLatin1Char(';'));
    return q.next() ? Fila(q.record()).v("Valor") : QVariant();
}

// Adds a blank row that is already marked, so it appears in the preview and will be written. Its
// code is still missing, and EscribirEnTabla refuses to write until it is filled in or the row is
// deleted.
qint64 TImportacionDatos::AgregarFila()
{
    if (m_accion != TAImpDataInsert || !HayTrabajo())
        throw ErrorAlUsuario(QStringLiteral("Solo se agregan registros al importar."));
    const QString t = kTablaTrabajoImportacion;
    Exec(QStringLiteral("INSERT INTO ") + t + QStringLiteral(" (DoInsUpt) VALUES (True);"));
    // LAST_INSERT_ID belongs to the connection, so inserts by other workstations don't disturb it.
    // It must be read before this connection inserts anything else.
    const qint64 id = Contar(QStringLiteral("SELECT LAST_INSERT_ID();"));
    ValoresPorDefecto(QStringLiteral(" WHERE ") + Ident(kFilaTrabajo) + QStringLiteral(" = ") + N(id));
    return id;
}

// Removes the row from the working table only; the target table isn't touched. False means there
// was no such row to remove. The counts of the last preview stay as they were.
bool TImportacionDatos::EliminarFila(qint64 IdFila)
{
    if (!HayTrabajo())
        return false;
    const QString fila = QStringLiteral(" WHERE ") + Ident(kFilaTrabajo) + QStringLiteral(" = ") + N(IdFila);
    if (Contar(QStringLiteral("SELECT COUNT(*) FROM ") + kTablaTrabajoImportacion + fila + QLatin1Char(';')) == 0)
        return false;
    Exec(QStringLiteral("DELETE FROM ") + kTablaTrabajoImportacion + fila + QLatin1Char(';'));
    return true;
}

// Words the counts of the last Previsualizar. With 100 rows and 70 marked, an insert reports 70
// new and 30 existing, an update 70 synchronised and 30 not. The line about non-numeric values
// appears only when there are some, whereas LineasEstadoConteo always has it.
QStringList TImportacionDatos::LineasMensajeConteo() const
{
    const TConteoImportacion& c = m_conteo;
    QStringList l{QStringLiteral("Se han procesado ") + QString::number(c.Procesados) + QStringLiteral(" Registros.")};
    if (m_accion == TAImpDataInsert)
        l << QStringLiteral("  Ya existentes : ") + QString::number(c.SinMarcar) + QStringLiteral(" Registros.")
          << QStringLiteral("  Nuevos        : ") + QString::number(c.Marcados) + QStringLiteral(" Registros.");
    else
        l << QStringLiteral("  Sincronizados    : ") + QString::number(c.Marcados) + QStringLiteral(" Registros.")
          << QStringLiteral("  No Sincronizados : ") + QString::number(c.SinMarcar) + QStringLiteral(" Registros.");
    if (c.NoNumericos > 0)
        l << QStringLiteral("  Valores no numéricos : ") + QString::number(c.NoNumericos);
    return l;
}

QStringList TImportacionDatos::LineasEstadoConteo() const
{
    const TConteoImportacion& c = m_conteo;
    QStringList l{QStringLiteral("Se han procesado ") + QString::number(c.Procesados) + QStringLiteral(" Registros.")};
    if (m_accion == TAImpDataInsert)
        l << QStringLiteral("Ya existentes : ") + QString::number(c.SinMarcar) + QStringLiteral(" Registros.")
          << QStringLiteral("Nuevos        : ") + QString::number(c.Marcados) + QStringLiteral(" Registros.");
    else
        l << QStringLiteral("Sincronizados    : ") + QString::number(c.Marcados)
          << QStringLiteral("No Sincronizados : ") + QString::number(c.SinMarcar);
    l << QStringLiteral("Valores no numéricos : ") + QString::number(c.NoNumericos);
    return l;
}

// Works on all working rows, marked or not, and starts from the value each cell has now, so
// repeated calls build on one another. The calculation is the server function's; it takes the
// value first and the percentage second.
void TImportacionDatos::AplicarDescuento(const QString& Campo, double Porcentaje)
{
    CheckCampo(Campo);
    Exec(QStringLiteral("UPDATE ") + kTablaTrabajoImportacion + QStringLiteral(" SET ") + Ident(Campo) +
         QStringLiteral(" = AplicarDescuento(") + Ident(Campo) + QStringLiteral(", ") +
         PorcentajeHerramienta(Porcentaje) + QStringLiteral(");"));
}

void TImportacionDatos::AplicarRecargo(const QString& Campo, double Porcentaje)
{
    CheckCampo(Campo);
    Exec(QStringLiteral("UPDATE ") + kTablaTrabajoImportacion + QStringLiteral(" SET ") + Ident(Campo) +
         QStringLiteral(" = AddPorc2Value(") + PorcentajeHerramienta(Porcentaje) + QStringLiteral(", ") + Ident(Campo) +
         QStringLiteral(");"));
}

// Rounds to whole tens: 1234.50 becomes 1230, 1235 becomes 1240 and 4.20 becomes 0. The cast to
// DECIMAL makes an exact half round away from zero instead of depending on a binary fraction.
void TImportacionDatos::Redondear(const QString& Campo)
{
    CheckCampo(Campo);
    Exec(QStringLiteral("UPDATE ") + kTablaTrabajoImportacion + QStringLiteral(" SET ") + Ident(Campo) +
         QStringLiteral(" = ROUND(CAST(") + Ident(Campo) + QStringLiteral(" AS DECIMAL(30,9)), -1);"));
}

// Reads the prices like TomarPreciosImportados but leaves the working table standing, so it can be
// called for several fields in turn. The field must be paired.
QList<TPrecioImportado> TImportacionDatos::PreciosImportados(const QString& Campo) const
{
    CheckCampo(Campo);
    QList<TPrecioImportado> r;
    QSqlQuery q =
        Conexion().query(QStringLiteral("SELECT Id_Articulo, CAST(") + Ident(Campo) +
                         QStringLiteral(" AS DECIMAL(30,9)) AS Precio FROM ") + kTablaTrabajoImportacion +
                         QStringLiteral(" WHERE Id_Articulo > 0 ORDER BY ") + Ident(kFilaTrabajo) + QLatin1Char(';'));
    while (q.next()) {
        const Fila f(q.record());
        r << TPrecioImportado{qint32(f.i64("Id_Articulo")), f.d("Precio")};
    }
    return r;
}

void TImportacionDatos::DescartarTrabajo()
{
    Exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS ") + kTablaTrabajoImportacion + QLatin1Char(';'));
}

QString TImportacionDatos::PreguntaEscribir() const
{
    return QStringLiteral("Seguro de ") +
           (m_accion == TAImpDataInsert ? QStringLiteral("agregar") : QStringLiteral("actualizar")) +
           QStringLiteral(" registros ?");
}

QString TImportacionDatos::MensajeEscrito(qint64 n) const
{
    return (m_accion == TAImpDataInsert ? QStringLiteral("Se han agregado ") : QStringLiteral("Se han Actualizado ")) +
           QString::number(n) + QStringLiteral(" registros a la tabla ") +
           NombresTablasImportacion().value(int(m_tabla));
}

// Writes the marked rows in one transaction and returns how many. The price action writes nothing
// here and returns 0, as does a preview without marks. Rows without a usable code stop the whole
// write before anything is changed.
qint64 TImportacionDatos::EscribirEnTabla()
{
    if (m_accion != TAImpDataInsert && m_accion != TAImpDataUpdate)
        return 0;
    if (m_destino.isEmpty())
        LeerDestino();
    const QString t = kTablaTrabajoImportacion;
    const qint64 marcados = Contar(QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE DoInsUpt;"));
    if (marcados == 0)
        return 0;
    // Rows added or edited in the grid must name what they write.
    const QString sinCodigo = m_tabla == TTablaImportacion::Stock ? QStringLiteral("IFNULL(Id_Articulo, 0) = 0")
                                                                  : QStringLiteral("IFNULL(TRIM(Codigo), '') = ''");
    const qint64 incompletos = Contar(QStringLiteral("SELECT COUNT(*) FROM ") + t +
                                      QStringLiteral(" WHERE DoInsUpt AND ") + sinCodigo + QLatin1Char(';'));
    if (incompletos > 0)
        throw ErrorAlUsuario(QStringLiteral("Hay ") + QString::number(incompletos) +
                             QStringLiteral(" registros sin un Codigo valido: completelos o eliminelos."));
    // Defaults are filled once more because of the grid: a row added blank gets its long code, or
    // its province code, only now from what was typed into it later.
    if (m_accion == TAImpDataInsert && m_tabla != TTablaImportacion::Stock)
        ValoresPorDefecto(QString());
    // Stock and update report the number of marked rows; an insert replaces this figure with the
    // server's own count further down.
    qint64 escritos = marcados;
    Transaccion tr;
    if (m_tabla == TTablaImportacion::Stock) {
        // Each marked row becomes a new active movement dated now, so the quantities add to the
        // existing stock and do not replace it. Without a deposit the column is NULL.
        Exec(InsertSelect(
            QStringLiteral("Stock"),
            {{QStringLiteral("Id_Articulo")},
             {QStringLiteral("Id_Entidad"), N(m_idEnt)},
             {QStringLiteral("Id_Deposito"), m_idDep ? N(m_idDep) : QStringLiteral("NULL")},
             {QStringLiteral("Stock")},
             {QStringLiteral("FechaHora"), QStringLiteral("NOW()")},
             {QStringLiteral("Activo"), QStringLiteral("True")}},
            {QStringLiteral("FROM ") + t, QStringLiteral("WHERE DoInsUpt ORDER BY ") + Ident(kFilaTrabajo)}, u"\n"));
    } else if (m_accion == TAImpDataInsert) {
        QStringList cols;
        // All columns of the target go across, so the defaults filled in the working table are
        // written too. Left out are the key, which the server has to assign anew, the mark, and
        // LastUpdate, which the table sets itself.
        for (const QString& c : m_columnasDestino)
            if (c != m_clave && c.compare(QStringLiteral("DoInsUpt"), Qt::CaseInsensitive) != 0 &&
                c != QLatin1String("LastUpdate"))
                cols << Ident(c);
        // A code another workstation wrote since the preview is not written
        // twice: the destination is matched again here.
        QString existe = QStringLiteral("EXISTS (SELECT 1 FROM ") + TablaDestino() +
                         QStringLiteral(" D WHERE (D.Codigo = T.Codigo) AND NOT (IFNULL(D.Estado, 20) = 22)");
        if (EsEmpresa(m_tabla))
            existe += QStringLiteral(" AND (D.Id_Entidad = ") + N(m_idEnt) + QLatin1Char(')');
        existe += QLatin1Char(')');
        QStringList origen;
        for (const QString& c : cols)
            origen << QStringLiteral("T.") + c;
        Exec(QStringLiteral("INSERT INTO ") + TablaDestino() + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
             QStringLiteral(")\nSELECT ") + origen.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + t +
             QStringLiteral(" T WHERE T.DoInsUpt AND NOT ") + existe + QStringLiteral(" ORDER BY T.") +
             Ident(kFilaTrabajo) + QLatin1Char(';'));
        // Must follow the INSERT directly, since any other statement resets ROW_COUNT. If 70 rows
        // were marked and another workstation has added 2 of the codes since, 68 is returned.
        escritos = Contar(QStringLiteral("SELECT ROW_COUNT();"));
    } else {
        // Only paired fields are assigned, so columns the sheet didn't bring keep their values in
        // the target table.
        QStringList sets;
        for (const TRelacionCampo& x : m_relaciones)
            if (x.Columna.compare(QStringLiteral("codigo"), Qt::CaseInsensitive) != 0)
                sets << QStringLiteral("D.") + Ident(x.Campo) + QStringLiteral(" = T.") + Ident(x.Campo);
        // If the pairs leave nothing to assign, an empty SET would be invalid SQL, so the
        // statement is skipped.
        if (!sets.isEmpty()) {
            // The target row's state is tested again at writing time, so one marked deleted since
            // the preview isn't changed. For companies the code has to match within the entity.
            QString w = QStringLiteral("WHERE T.DoInsUpt AND NOT (IFNULL(D.Estado, 20) = 22)");
            if (EsEmpresa(m_tabla))
                w += QStringLiteral(" AND (D.Id_Entidad = ") + N(m_idEnt) + QLatin1Char(')');
            Exec(QStringLiteral("UPDATE ") + TablaDestino() + QStringLiteral(" D JOIN ") + t +
                 QStringLiteral(" T ON (T.Codigo = D.Codigo)\nSET ") + sets.join(QStringLiteral(", ")) +
                 QLatin1Char('\n') + w + QLatin1Char(';'));
        }
    }
    // Reached only when the write succeeded; an exception before this line leaves the transaction
    // unconfirmed.
    tr.Confirmar();
    return escritos;
}

// Writes three sample workbooks into the folder and returns their paths in the order articles,
// stock, companies. The prices carry decimal commas, which the import accepts: "10,50" is read as
// 10.50. Headings needn't equal the field names, because columns and fields are paired by
// Relacionar.
QStringList TImportacionDatos::EscribirPlanillasEjemplo(const QString& Carpeta)
{
    const QDir d(Carpeta);
    const QString art = d.filePath(QStringLiteral("EjImpArticulos.xlsx"));
    const QString stk = d.filePath(QStringLiteral("EjImpStock.xlsx"));
    const QString emp = d.filePath(QStringLiteral("EjImpClientesProveedores.xlsx"));
    EscribirXlsx(
        art,
        {{QStringLiteral("Codigo"), QStringLiteral("CodigoExtenso-Barras"), QStringLiteral("Descripcion"),
          QStringLiteral("CostoUltimaCompra"), QStringLiteral("PrecioVenta1"), QStringLiteral("PrecioVenta2"),
          QStringLiteral("PrecioVenta3"), QStringLiteral("PrecioVenta4"), QStringLiteral("PrecioVenta5"),
          QStringLiteral("PrecioVenta6"), QStringLiteral("Rubro"), QStringLiteral("CantidadXPaquete")},
         {QStringLiteral("1001"), QStringLiteral("7790001000016"), QStringLiteral("Tornillo 6 x 40 mm"),
          QStringLiteral("10,50"), QStringLiteral("15,75"), QStringLiteral("14,20"), QStringLiteral("13,90"),
          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("100")},
         {QStringLiteral("1002"), QStringLiteral("7790001000023"), QStringLiteral("Tarugo 8 mm"),
          QStringLiteral("4,20"), QStringLiteral("6,30"), QStringLiteral("5,90"), QStringLiteral("5,50"),
          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("50")}},
        true);
    EscribirXlsx(stk,
                 {{QStringLiteral("CodDeposito"), QStringLiteral("CodigoArticulo"), QStringLiteral("Stock")},
                  {QStringLiteral("1"), QStringLiteral("1001"), QStringLiteral("250")},
                  {QStringLiteral("1"), QStringLiteral("1002"), QStringLiteral("120")}},
                 true);
    // These headings come from the field list itself, so they follow any change to it. The two
    // data rows below are written by hand with 17 values each and have to be extended along with
    // the list.
    QStringList cab;
    for (const QString& c : CamposDestinoDe(TTablaImportacion::Clientes))
        cab << c;
    EscribirXlsx(emp,
                 {cab,
                  {QStringLiteral("C001"), QStringLiteral("FERRETERIA EL TORNILLO SRL"),
                   QStringLiteral("AV. SAN MARTIN 1234"), QStringLiteral("BUENOS AIRES"), QStringLiteral("LA PLATA"),
                   QStringLiteral("0221-4551234"), QString(), QString(), QString(), QStringLiteral("1900"),
                   QStringLiteral("JUAN PEREZ"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("80"),
                   QStringLiteral("30712345675"), QStringLiteral("ventas@eltornillo.com.ar"), QString()},
                  {QStringLiteral("C002"), QStringLiteral("GOMEZ, MARIA"), QStringLiteral("CALLE 7 N 456"),
                   QStringLiteral("CORDOBA"), QStringLiteral("CORDOBA"), QStringLiteral("0351-4223344"), QString(),
                   QString(), QString(), QStringLiteral("5000"), QString(), QStringLiteral("0"), QStringLiteral("5"),
                   QStringLiteral("96"), QStringLiteral("27234567891"), QString(), QString()}},
                 true);
    return {art, stk, emp};
}

} // namespace trv
