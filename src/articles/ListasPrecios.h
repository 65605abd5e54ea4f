#pragma once
// Price-list formats: the saved formats, the articles a format selects, and
// the prices it prints for each of them, on the list and on the labels.
#include "articles/ListasPreciosColumnas.h"
#include "articles/TArticulos.h"
#include "core/text/ImporteExacto.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace trv {

inline const QString kErrRubrosLista = QStringLiteral("Valor Incorrecto en Rubros. Ej.: 0-2047");
inline const QString kTituloListaNueva = QStringLiteral("Lista de precio Público");
inline const QString kRubrosTodos = QStringLiteral("0-2047");
inline constexpr qint32 kEstadoListaEliminada = 22;

// The two kinds of format, as the editor lists them.
QList<QPair<quint8, QString>> TiposDeLista();

// A new format of the company and branch: a "Standard" list of every
// category on the company's category set of code 0, one active column
// "Público" on PrecioVenta1, prices in pesos, without VAT nor taxes.
TRListaPrecio NuevaListaPrecio(qint64 IdEnt, qint32 IdSuc, qint32 IdConjuntoCodCero);
// The format by id; false when there is none.
bool LeerListaPrecio(qint32 Id, TRListaPrecio& L);
// Inserts (id 0, then set) or updates the format; the categories text must
// expand to at least one category (ErrorAlUsuario kErrRubrosLista).
void GuardarListaPrecio(TRListaPrecio& L);
// Hides the format (state 22).
void EliminarListaPrecio(qint32 Id);
// The formats the active user sees, of one kind (0: every kind), in the
// table's order: Id_ListaPrecio, Titulo, FechaUltImp, TipoLista.
QString SQLFormatosListas(quint8 TipoLista);
// The printing date of the format, now.
void MarcarImpresionLista(qint32 Id);
// Whether the categories text expands to at least one category.
bool RubrosListaValidos(const QString& Rubros);

// The editor's pick lists: (value stored, text shown).
struct TOpcionListaPrecios {
    QString Valor;
    QString Texto;
    QString Extra; // a set's code and categories ("code|categories")
};
QList<TOpcionListaPrecios> DivisasListas();               // Codigo, Nombre
QList<TOpcionListaPrecios> PreciosListas();               // EqEnTablaArticulos, Nombre
QList<TOpcionListaPrecios> MarcasListas();                // Id_Marca, Marca
QList<TOpcionListaPrecios> ConjuntosListas(qint64 IdEnt); // Id_Conjunto, "code - name"

// The seven prices of an article a format may print, in this order.
inline const QStringList kColumnasPrecioArticulos = {
    QStringLiteral("CostoUltimaCompra"), QStringLiteral("PrecioVenta1"), QStringLiteral("PrecioVenta2"),
    QStringLiteral("PrecioVenta3"),      QStringLiteral("PrecioVenta4"), QStringLiteral("PrecioVenta5"),
    QStringLiteral("PrecioVenta6")};
// The index of a column name among them, without regard to case; -1 for any
// other column, also another price column of Articulos (EsColumnaPrecioArticulos):
// its price column prints blank.
int IndicePrecioLista(const QString& Columna);

// One article as the list and the labels read it.
struct TArticuloLista {
    qint64 IdArticulo = 0;
    QString Codigo;
    QString CodigoExtenso;
    QString Descripcion;
    QString Marca;
    bool EsTitulo = false;
    bool EsOferta = false;
    char Divisa = 'P';
    double GravadoIVA = 0;
    double PorcentajeAlicuotaIVA = 0;
    double ImpIntFijo = 0;
    double ImpIntPorc = 0;
    double RetUnitFija = 0;
    std::array<double, 7> Valores{}; // kColumnasPrecioArticulos
};
using TPreciosLista = std::array<ImporteExacto, 7>;
// A value in one currency expressed in another.
using TConversorDivisa = std::function<double(double Valor, char De, char A)>;
// The currencies' values of the database (Divisas).
TConversorDivisa ConversorDivisas();

// The printed list's prices of an article: the list's surcharge, the
// internal tax taken before VAT, VAT when the list says so, then the fixed
// taxes, the unit withholding and the internal tax when it includes taxes,
// and last the conversion to the list's currency.
TPreciosLista PreciosDeLista(const TRListaPrecio& L, const TArticuloLista& A, const TConversorDivisa& Conversor);
// The labels' prices: converted first, then the surcharge and VAT; internal
// taxes never.
TPreciosLista PreciosDeEtiqueta(const TRListaPrecio& L, const TArticuloLista& A, const TConversorDivisa& Conversor);
// Price column n (0 to 3) of a line: the price its column names, in the
// active branch's price decimals; blank for a column no price names.
QString TextoPrecioColumna(const TRListaPrecio& L, const TPreciosLista& P, int n, int Decimales);

// Title line 2: "Precios con I.V.A. sin Impuestos Int.y sin Ret.unit" and so on.
QString Titulo2Lista(const TRListaPrecio& L);
// The order's text for title line 1 and the report's title (none for the
// highest amount), with " Precios desde dd-mm-yy" when prices are limited.
QString TextoOrdenLista(const TRListaPrecio& L, TArticulosOrdenadosX OrdX);
// The ORDER BY of the article queries (empty for the highest amount).
QString OrdenArticulosLista(TArticulosOrdenadosX OrdX);

// The article selection of a format, without order: the article's columns
// above, with the brand's name, of the company's listed, active articles for
// sale, by the format's filters. Rows are read by LeerArticuloLista.
QString SQLArticulosLista(const TRListaPrecio& L, qint64 IdEnt);
// The categories condition ("(A.Rubro IN (...))") of a set text; false when
// it expands to nothing.
bool CondicionRubros(const QString& Rubros, QString& Condicion);
// Labels of a voucher: one row of ArtsTmp per whole unit of each of its
// lines, then every article joined with it (one row per label).
void LlenarArtsTmpDeComprobante(qint32 IdComprobante);
QString SQLArticulosEtiquetasComprobante();
class DataCursor;
TArticuloLista LeerArticuloLista(const class QSqlRecord& r);

} // namespace trv
