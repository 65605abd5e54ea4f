#pragma once
// "Datos de Artículos y Servicios": the article the master window shows with
// its pending changes, and everything the window reads and writes besides
// the row itself (articles/ui/FrmArticulosABM.h holds the controls): the
// controls' column map, the look-up lists, the final prices, the manual stock
// change, the suppliers with their own codes, the images, the last supplier
// and the article's properties in one deposit.
#include "articles/TArticulos.h"
#include "core/data/DataCursor.h"
#include "core/data/FilaEditable.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace trv {

// Texts of the window.
inline const QString kTituloArticulosABM = QStringLiteral("Datos de Artículos y Servicios");
inline const QString kArticuloConMovimientos = QStringLiteral("El Artículo posee Movimientos, imposible de eliminar.");
inline const QString kTituloCambiarStock = QStringLiteral("Cambiar Stock");
inline const QString kTituloSeleccioneProveedor = QStringLiteral("Seleccione un Proveedor");
inline const QString kTituloNuevoCodigoProveedor = QStringLiteral("Ingrese nuevo Código producto del Preveedor");
inline const QString kPreguntaEliminarImagen = QStringLiteral("Seguro de eliminar Imagen ?");
inline const QString kTituloCodigosProveedor = QStringLiteral("Códigos de Proveedor");
// "El Artículo "<code>" no existe."
QString TextoArticuloABMNoExiste(const QString& Codigo);
// "Seguro de eliminar la realación con el  Proveedor "<name>""
QString TextoPreguntaQuitarProveedor(const QString& Nombre);
// "Seguro de borrar Código de Proveedor "<code>""
QString TextoPreguntaBorrarCodigoProveedor(const QString& Codigo);
// "La imagen "<name>" no es un archivo JPEG o PNG legible."
QString TextoImagenIlegible(const QString& Nombre);

// The width of a supplier's own code.
inline constexpr int kAnchoCodigoProveedor = 40;

// ---- The controls and their columns ----------------------------------------------

// A value edit or a check box of the window that writes one column of the
// article: the control's object name, the column, and whether it is a check
// box (a boolean) or a number.
struct TControlColumnaArticulo {
    QString Control;
    QString Columna;
    bool EsCasilla = false;
};
// Every such control of the window, in the order they show.
const QList<TControlColumnaArticulo>& ControlesColumnasArticulo();
// A mapped column's value in the record: a double for a number, a bool for
// a check box. Raises AppError for a column the map does not name.
QVariant ValorColumnaArticulo(const TRArticulo& A, const QString& Columna);

// ---- Prices --------------------------------------------------------------------------

// The price with VAT on its taxed share: price × (1 + rate/100 × taxed/100);
// an untaxed article (GravadoIVA 0) shows the price itself.
double PrecioFinalArticulo(double Precio, double GravadoIVA, double PorcIVA);

// ---- Look-up lists -------------------------------------------------------------------

struct TOpcionArticulo {
    QVariant Clave;
    QString Texto;
    double Porcentaje = 0; // the VAT rates' percentage
};
// States 20 and 21 by name.
QList<TOpcionArticulo> ListaEstadosArticulo();
// Currencies not annulled nor deleted, keyed by their one-letter code.
QList<TOpcionArticulo> ListaDivisasArticulo();
QList<TOpcionArticulo> ListaUnidadesArticulo();
// Brands in state 20 by name.
QList<TOpcionArticulo> ListaMarcasArticulo();
// The article kinds by their number.
QList<TOpcionArticulo> ListaTiposArticulo();
// The active VAT rates with their percentage.
QList<TOpcionArticulo> ListaTasasIVAArticulo();
// The company's tax-agency activities not deleted, "<code> - <description>".
QList<TOpcionArticulo> ListaActividadesArticulo(qint64 IdEnt);

// ---- Suppliers and images --------------------------------------------------------------

struct TProveedorDeArticulo {
    qint64 IdProveedor = 0;
    QString Codigo;
    QString Nombre;
};
struct TCodigoProveedorArticulo {
    qint64 IdArtProv = 0;
    QString CodigoProv;
};
struct TImagenDeArticulo {
    qint32 IdImagen = 0;
    QString FileName;
};

// ---- The article shown -------------------------------------------------------------------

class TArticuloABM {
public:
    TArticuloABM();

    // The index list (the one article shown: id, code, kind) and the row
    // with its pending changes.
    DataCursor Indice;
    FilaEditable<TRArticulo> Fila;

    // Shows the article of that id; false (the row closed) when there is
    // none. The general stock is read with it.
    bool Abrir(qint32 IdArt);
    // The id shown (0 when none).
    qint32 IdArticulo() const;
    double Stock() const { return m_stock; }
    // The kind in the index (0 when none).
    quint8 TipoArticuloIndice() const;

    // A mapped column written from its control (the row into edit).
    void SetValorColumna(const QString& Columna, const QVariant& Valor);
    // The VAT rate chosen: Id_TasaIVA and its percentage.
    void ElegirTasaIVA(quint8 IdTasa);
    // The percentage of the row's VAT rate.
    double PorcIVA() const;
    // The finals of PrecioVenta1 to PrecioVenta6 (n 1 to 6).
    double PrecioFinal(int n) const;
    // Marks the change date (the server's date and time) before a save.
    void MarcarUltimoCambio();

    // Voucher lines of any type and state.
    bool TieneMovimientos() const;
    // The manual stock change: the movement that takes the old stock away
    // (none when it is 0) and the one of the new value, for the active
    // company without deposit, clearance, lot or voucher, with the user's log
    // row, all in one transaction: both or none. The stock is read again.
    void CambiarStock(double Nuevo);
    // The last supplier of the article shown.
    void CambiarUltimoProveedor(qint64 IdProveedor, const QString& Codigo, const QString& Nombre);

    // Suppliers related to the article (one line each) and one supplier's
    // own codes for it, by code.
    QList<TProveedorDeArticulo> Proveedores() const;
    QList<TCodigoProveedorArticulo> CodigosProveedor(qint64 IdProveedor) const;
    void AgregarProveedor(qint64 IdProveedor);
    // Marks deleted the rows of that supplier for this article only.
    void QuitarProveedor(qint64 IdProveedor);
    // The code cut to 40 characters and upper-cased; stored as typed.
    void AgregarCodigoProveedor(qint64 IdProveedor, const QString& Codigo);
    void QuitarCodigoProveedor(qint64 IdArtProv);

    // The images not deleted, the newest first.
    QList<TImagenDeArticulo> Imagenes() const;
    // Stores a picture file; one that is not a readable JPEG or PNG raises
    // ErrorAlUsuario with its name before anything is stored.
    void CargarImagen(const QString& Archivo);
    void QuitarImagen(qint32 IdImagen);

private:
    double m_stock = 0;
};

// ---- The article in one deposit ----------------------------------------------------------

// "Propiedades de "<code>" en <deposit code> - <deposit name>"
QString TituloDepositoArticulo(qint32 IdDep, qint32 IdArt);

class TDepositoArticulo {
public:
    TDepositoArticulo();
    // Reads the article's row in the deposit, creating it (only the two ids)
    // when there is none. False for an id 0.
    bool Abrir(qint32 IdDep, qint32 IdArt);
    FilaEditable<TRDepositoArt> Fila;
    // The article's stock in the deposit when it was opened.
    double StockActual = 0;
};

} // namespace trv
