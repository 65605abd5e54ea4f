#pragma once
// Importing a spreadsheet: its first sheet staged in the session's
// DataImpTMP, its columns related to the fields of a system table, a
// working table TMPTable shaped like that table with the rows that match
// (or not) marked, price tools on it, and then either the prices handed
// back (price mode) or the rows written into the table (insert and update
// modes), all marked rows or none.
#include "core/reports/Planillas.h"
#include "entities/Proveedores.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace trv {

enum TActionImportData : quint8 {
    TAImpDataManual = 0,
    TAImpDataInsert = 1,
    TAImpDataUpdate = 2,
    TAImpDataUpdatePrices = 3,
};

// The table choices, in the window's order.
enum class TTablaImportacion : quint8 { Articulos, Stock, Clientes, Proveedores, Vendedores, Transportes, Precios };
QStringList NombresTablasImportacion();
QStringList NombresAccionesImportacion(); // IMPORTAR, ACTUALIZAR, PRECIOS
// The destination fields offered for a table choice.
QStringList CamposDestinoDe(TTablaImportacion T);

inline const QString kTablaStaging = QStringLiteral("DataImpTMP");
inline const QString kTablaTrabajoImportacion = QStringLiteral("TMPTable");
inline const QString kErrSinCampoCodigo =
    QStringLiteral("Imposible relacionar registros, no se ha establecido el campo \"Codigo\"");
inline const QString kErrSinProveedor = QStringLiteral("Debe establacer un Proveedor");
inline const QString kErrActualizarStock =
    QStringLiteral("No se puede actulizar stock, solo dar de alta nuevos valores");

// A sheet column related to a destination field.
struct TRelacionCampo {
    QString Columna;
    QString Campo;
    QString Texto() const { return Columna + QStringLiteral(" --> ") + Campo; }
};

// What a preview found: rows processed, marked and unmarked, and the cells
// bound for number fields that hold no number (left at 0).
struct TConteoImportacion {
    qint64 Procesados = 0;
    qint64 Marcados = 0;
    qint64 SinMarcar = 0;
    qint64 NoNumericos = 0;
};

// The staging column names of a header row: each cell trimmed and
// upper-cased; an empty cell, one with a back-quote or a quote, longer than
// 64 characters or repeating an earlier name (without regard to case)
// becomes "Campo" + its column number (from 1).
QStringList NombresColumnasStaging(const QStringList& Encabezados);

// A price column's type for the caller (1 CostoUltimaCompra, 2..5
// PrecioVenta1..4, 7 PrecioVenta5, 8 PrecioVenta6; 0 any other field).
quint8 TipoPrecioDeCampo(const QString& Campo);

// The field of a price type (the inverse of TipoPrecioDeCampo); empty for 0.
QString CampoDeTipoPrecio(quint8 Tipo);
// What the caller of the price mode takes from the working table: the rows
// with an article and the price field's value, in the sheet's order; then
// the working table is dropped.
QList<TPrecioImportado> TomarPreciosImportados(quint8 TipoPrecio);
void DescartarTablaTrabajoImportacion();

// The value a price tool writes: the percentage cut to two decimals; a
// negative one is refused.
QString PorcentajeHerramienta(double Porcentaje);

class TImportacionDatos {
public:
    TImportacionDatos(TActionImportData Accion, qint64 IdEnt, qint32 IdSuc);

    TActionImportData Accion() const { return m_accion; }
    void SetAccion(TActionImportData A);
    TTablaImportacion Tabla() const { return m_tabla; }
    // Clears the relations and offers the table's fields.
    void SetTabla(TTablaImportacion T);
    void SetEntidad(qint64 IdEnt, qint32 IdSuc);
    void SetDeposito(qint32 IdDep) { m_idDep = IdDep; }
    qint32 Deposito() const { return m_idDep; }
    qint64 IdEntidad() const { return m_idEnt; }
    qint32 IdSucursal() const { return m_idSuc; }
    void SetProveedor(qint64 IdProveedor, bool CodigosDelProveedor);
    qint64 Proveedor() const { return m_idProveedor; }

    // Reads the file's first sheet whole, then replaces the staging and
    // clears the relations; the rows read. A missing file raises
    // ErrorAlUsuario "No se encuentra la planilla <file>", a file that
    // cannot be read "Imposible Abrir <file>: <reason>"; either leaves the
    // previous staging and relations as they were.
    int LeerPlanilla(const QString& Archivo);
    // The staging of a sheet already read (row 1 the headers).
    int CargarHoja(const HojaPlanilla& Hoja);
    int FilasLeidas() const { return m_filas; }
    bool HayPlanilla() const { return !m_columnas.isEmpty(); }
    QStringList ColumnasStaging() const { return m_columnas; }

    // The sheet columns and destination fields not related yet.
    QStringList ColumnasLibres() const;
    QStringList CamposLibres() const;
    // Relates both; false when either is not free.
    bool Relacionar(const QString& Columna, const QString& Campo);
    void EliminarRelacion(int i);
    const QList<TRelacionCampo>& Relaciones() const { return m_relaciones; }
    // A relation whose field holds "codigo" or "codart".
    bool TieneCampoCodigo() const;
    // The related fields whose name holds "precio" or "costo".
    QStringList CamposPrecio() const;

    // Rebuilds the working table from the staging and marks its rows.
    // ErrorAlUsuario kErrSinCampoCodigo without a code relation,
    // kErrSinProveedor when the codes are the supplier's and none is set.
    TConteoImportacion Previsualizar();
    const TConteoImportacion& Conteo() const { return m_conteo; }
    // The marked rows: IdFilaImp, then every field of the table's list in
    // insert mode, else the related fields.
    QString SQLPrevisualizacion() const;
    // The fields the preview grid edits: those it shows but the row number
    // and the article id.
    QStringList CamposEditables() const;
    // A cell of the preview typed by the user, on the working row IdFila
    // (IdFilaImp): a text is stored upper-cased and cut to its field, a
    // number as written with a point or a comma before its decimals (an
    // empty cell is 0). Returns the value stored; ErrorAlUsuario for a
    // field the grid does not edit, a row that is gone or no number.
    QVariant EditarCelda(qint64 IdFila, const QString& Campo, const QString& Texto);
    // Insert mode: a new marked row of the chosen company and branch; its
    // IdFilaImp. ErrorAlUsuario in the other modes or before a preview.
    qint64 AgregarFila();
    // Removes a working row; false when it was not there.
    bool EliminarFila(qint64 IdFila);

    // The counts' lines: the message box's and the status panels'.
    QStringList LineasMensajeConteo() const;
    QStringList LineasEstadoConteo() const;

    // The price tools on every working row.
    void AplicarDescuento(const QString& Campo, double Porcentaje);
    void AplicarRecargo(const QString& Campo, double Porcentaje);
    // Rounded to the nearest ten, halves away from zero.
    void Redondear(const QString& Campo);

    // The rows with an article and the chosen price field's value, in the
    // sheet's order.
    QList<TPrecioImportado> PreciosImportados(const QString& Campo) const;
    // Drops the working table.
    void DescartarTrabajo();

    // Insert and update modes: writes every marked row into the
    // destination in one transaction and gives the count written; a failure
    // leaves the destination as it was and raises with the server's reason.
    qint64 EscribirEnTabla();
    // "Seguro de agregar registros ?" or "Seguro de actualizar registros ?"
    QString PreguntaEscribir() const;
    // "Se han agregado n registros a la tabla T" and its update twin.
    QString MensajeEscrito(qint64 n) const;

    // The three sample sheets, written into the folder.
    static QStringList EscribirPlanillasEjemplo(const QString& Carpeta);

private:
    QString TablaDestino() const;
    bool EsNumerico(const QString& Campo) const;
    bool HayTrabajo() const;
    void LeerDestino();
    void CrearTrabajo();
    // The defaults of the destination on the working rows (Donde: "" for
    // all, else a WHERE clause).
    void ValoresPorDefecto(const QString& Donde) const;
    void CheckCampo(const QString& Campo) const;

    TActionImportData m_accion;
    TTablaImportacion m_tabla = TTablaImportacion::Articulos;
    qint64 m_idEnt;
    qint32 m_idSuc;
    qint32 m_idDep = 0;
    qint64 m_idProveedor = 0;
    bool m_codigosProveedor = false;
    QStringList m_columnas; // of the staging
    int m_filas = 0;
    QList<TRelacionCampo> m_relaciones;
    TConteoImportacion m_conteo;
    struct CampoDestino {
        QString tipo;     // DATA_TYPE
        QString columna;  // COLUMN_TYPE
        qint64 ancho = 0; // characters, 0 for numbers
        bool numero = false;
    };
    QMap<QString, CampoDestino> m_destino; // upper-cased name
    QStringList m_columnasDestino;         // in the table's order
    QString m_clave;                       // the destination's auto-increment key
};

} // namespace trv
