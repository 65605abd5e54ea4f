#pragma once
// Digital VAT book export: the month's purchase or sales vouchers, chosen by
// their VAT-book date, read in their order with their VAT rows and their
// perception sums by one query walked forward only (no work table); each
// voucher is checked and the fixed-width records of the vouchers that pass
// are written as they are built (voucher file, VAT rates file and, for
// purchases, the import dispatch rates file) into temporary files beside
// the files the user chose, which then take their place; the outcome of
// every voucher is kept for the result report.
//
// No widgets here: the screen (taxexports/ui/SiapRegInfoComprasVentas.h)
// fills TOpcionesLibroIVA from its controls, runs Exportar and shows the
// result: its messages, and the report this unit builds.
#include "core/reports/ReportePaginas.h"
#include "core/reports/ResultadoPantalla.h"
#include "taxexports/ExportArchivo.h"
#include "taxexports/LineaBytes.h"
#include "vouchers/SetOfTipoComprobante.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>
#include <functional>
#include <iterator>
#include <vector>
#include <memory>
#include <optional>
#include <utility>

namespace trv {

enum class TRegistroLibroIVA { Compras, Ventas };

// File names of the books, without the ".TXT" that follows each.
inline const QString kLIVACompraCbte = QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_CBTE");
inline const QString kLIVACompraAlicuotas = QStringLiteral("LIBRO_IVA_DIGITAL_COMPRAS_ALICUOTAS");
inline const QString kLIVACompraImportacion = QStringLiteral("LIBRO_IVA_DIGITAL_IMPORTACION_BIENES_ALICUOTA");
inline const QString kLIVAVentaCbte = QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_CBTE");
inline const QString kLIVAVentaAlicuotas = QStringLiteral("LIBRO_IVA_DIGITAL_VENTAS_ALICUOTAS");

// Messages of the checks.
inline const QString kMsjCuitInvalido = QStringLiteral("ERROR : Nro. CUIT Invalido");
inline const QString kMsjSumaImportes =
    QStringLiteral("ERROR : La suma de Importes del Comprobante no coincide con el total de la Operación");
inline const QString kMsjSumaIVA =
    QStringLiteral("ERROR : La suma de Importes de IVA del Comprobante no coincide con sus Tasas");
inline const QString kMsjFaltaDNI = QStringLiteral("ERROR : debe especificar nro. DNI para esta operación");
inline const QString kMsjSinAlicuotas = QStringLiteral("ERROR : El Comprobante no posee Alicuotas de IVA");
inline const QString kMsjSinNumero = QStringLiteral("ERROR : El Comprobante no posee nro. o Sin Autorizar");
// A number whose digits do not fit the agency's number field.
inline const QString kMsjNumeroLargo = QStringLiteral("ERROR : Nro. de Comprobante demasiado largo");
// A VAT rate the agency's table of rates has no code for (CodigoTasaIVAAfip);
// short enough for the result's message column (60 characters).
inline const QString kMsjAlicuotaSinCodigo = QStringLiteral("ERROR : Alicuota de IVA sin código de AFIP");
inline const QString kMsjOK = QStringLiteral("OK");

// A voucher of the run as the query gives it.
struct TRCompLibroIVA {
    qint64 IdComprobante = 0;
    QDate Fecha;
    quint16 TipoComprobante = 0;
    QString NroPtoVta;
    QString NroComprobante;
    qint64 IdEmpresa = 0;
    QString CodigoEmpresa;
    QString NombreEmpresa;
    QString NroCUIT;
    int CodCondIva = 0;
    QDate FechaLibroIVA;
    QString Divisa;
    double CotizacionDivisa = 0;
    int TipoDocEmpresa = 0;
    // The voucher's name and number ("FA 0003-00001531") in UTF-8, built
    // from the bytes of its columns: the result table keeps them so.
    QByteArray ComprobanteCompleto;
    double SubTotal = 0;
    double IVA = 0;
    double Total = 0;
    double NetoGravado = 0;
    double NetoNoGravado = 0;
    double Monotributo = 0;
    double ImpRetPercImpInternos = 0;
    double ImpRetPercIngBrutos = 0;
    double ImpRetPercGanancias = 0;
    double ImpRetPercIVA = 0;
    double PercOtrasPercepciones = 0;
    double ConceptosNoGravados = 0; // non-taxed concepts, not truncated
    QDate Vence;                    // payment due date
    // The voucher's total and the VAT of its rows not annulled, in cents of
    // pesos as the report's summary adds them (each amount at the voucher's
    // rate and rounded to the cent before it is added); the VAT is not known
    // (TieneCentavosIVA false) where the rows come summed per percentage.
    qint64 CentavosTotal = 0;
    qint64 CentavosIVA = 0;
    bool TieneCentavosIVA = true;
};

// An amount in whole cents of pesos: one in another currency (the first
// character of its code not "P") at its rate when the rate is positive,
// rounded to the cent half away from zero on its decimal value.
qint64 CentavosEnPesos(double importe, const QString& divisa, double cotizacion);

// One VAT row of a voucher (rows in state 22 are never read).
struct TRTasaLibroIVA {
    int IdTasaIVA = 0;
    double NetoGravado = 0; // truncated to 2 decimals
    double ImporteIVA = 0;  // truncated to 2 decimals
    bool Anulada = false;   // state 3: listed, but not in the VAT totals
};

// What the run knows of each voucher's VAT rows, read once for all of them.
struct TRTasasCompLibroIVA {
    QVarLengthArray<TRTasaLibroIVA, 3> filas; // the rows the rate records are built from
    int cantidad = 0;                         // rows not deleted
    double totalBaseImp = 0;                  // rows not annulled nor deleted, summed on their decimal values
    double totalImporteIVA = 0;
    bool tieneTasa(int idTasa) const;
};

// One row of the result table; its amounts in pesos, as the files hold them.
struct TRVTCompsRes {
    qint64 IdComprobante = 0;
    QDate Fecha;
    QString ComprobanteCompleto;
    QString CodigoEmpresa;
    QString NombreEmpresa;
    QString NroCUIT;
    double SubTotal = 0;
    double IVA = 0;
    double Total = 0;
    double Monotributo = 0;
    double NetoGravado = 0;
    double NetoNoGravado = 0;
    QString TRegistro;
    QString Msj;
    bool EsError = false;
};

// The result table: every voucher a run looked at, in the order met. A month
// can hold millions of vouchers, so the rows do not stay in memory: each is
// packed (amounts and keys as they are, the company's code, name and tax id
// once per company, the message once per message) and written to temporary
// files, the voucher's name beside it, and given back whole when read.
// Memory holds the companies, the messages and a few blocks of rows, however
// many rows there are. Moved, never copied.
class TablaVTCompsRes {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = TRVTCompsRes;
        using difference_type = qsizetype;
        using pointer = void;
        using reference = TRVTCompsRes;
        const_iterator() = default;
        const_iterator(const TablaVTCompsRes* t, qsizetype i) : m_t(t), m_i(i) {}
        TRVTCompsRes operator*() const { return m_t->at(m_i); }
        const_iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator c = *this;
            ++m_i;
            return c;
        }
        bool operator==(const const_iterator& o) const { return m_i == o.m_i; }
        bool operator!=(const const_iterator& o) const { return m_i != o.m_i; }

    private:
        const TablaVTCompsRes* m_t = nullptr;
        qsizetype m_i = 0;
    };

    TablaVTCompsRes();
    ~TablaVTCompsRes();
    TablaVTCompsRes(TablaVTCompsRes&&) noexcept;
    TablaVTCompsRes& operator=(TablaVTCompsRes&&) noexcept;
    TablaVTCompsRes(const TablaVTCompsRes&) = delete;
    TablaVTCompsRes& operator=(const TablaVTCompsRes&) = delete;

    qsizetype size() const { return m_cantidad; }
    bool isEmpty() const { return m_cantidad == 0; }
    void clear();
    void reserve(qsizetype) {}
    // The folder of the temporary files of the rows appended after it (the
    // system's temporary folder when empty): beside the files of the run.
    void SetCarpeta(const QString& carpeta) { m_carpeta = carpeta; }
    const QString& Carpeta() const { return m_carpeta; }
    // Throws ErrorArchivo when the temporary files cannot be written.
    void append(const TRVTCompsRes& r);
    // The same with the voucher's name given as its UTF-8 bytes (r's own
    // ComprobanteCompleto is not read): kept as they are, not converted.
    void append(const TRVTCompsRes& r, QByteArrayView comprobanteUtf8);
    // Throws ErrorArchivo when the temporary files cannot be read.
    TRVTCompsRes at(qsizetype i) const;
    qsizetype Errores() const { return m_errores; } // rows whose EsError is true
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

private:
    struct Fila {
        qint64 id = 0;
        qint64 fechaJd = 0;      // QDate's julian day (its own for an invalid date)
        double importes[6] = {}; // SubTotal, IVA, Total, Monotributo, NetoGravado, NetoNoGravado
        quint64 textoIni = 0;    // the voucher's name in the texts' file (UTF-8)
        quint32 empresa = 0;     // in m_empresas
        quint16 msj = 0;         // in m_msjs
        quint8 textoLen = 0;
        bool esError = false;
        bool compras = false;
    };
    struct Empresa {
        QString codigo, nombre, cuit;
    };
    struct Archivos; // the rows' and texts' temporary files, with their buffers
    // A row with its name's bytes, the first 50 characters of the name.
    void Agregar(const TRVTCompsRes& r, QByteArrayView texto);
    std::unique_ptr<Archivos> m_archivos;
    QString m_carpeta;
    qsizetype m_cantidad = 0;
    qsizetype m_errores = 0;
    QList<Empresa> m_empresas;
    QHash<QString, quint32> m_idxEmpresas;
    qsizetype m_ultimaEmpresa = -1; // the company of the row before, in m_empresas
    QStringList m_msjs;
};

// A comma-separated list of voucher ids that may hold a month of millions:
// the ids go to a temporary file as they come, a block at a time, and the
// text is put together only when asked for. Moved, never copied.
class ListaIds {
public:
    ListaIds();
    ~ListaIds();
    ListaIds(ListaIds&&) noexcept;
    ListaIds& operator=(ListaIds&&) noexcept;
    ListaIds(const ListaIds&) = delete;
    ListaIds& operator=(const ListaIds&) = delete;

    // Throws ErrorArchivo when the temporary file cannot be written.
    void Agregar(qint64 id);
    // Empties the list; the folder of its file stays.
    void clear();
    // The folder of its temporary file (the system's temporary folder when
    // empty), for the ids added after a block is full.
    void SetCarpeta(const QString& carpeta) { m_carpeta = carpeta; }
    bool isEmpty() const { return m_cantidad == 0; }
    qsizetype size() const { return m_cantidad; }
    // The ids in the order they came, "," between them (no comma after the
    // last); throws ErrorArchivo when the temporary file cannot be read.
    QString Texto() const;
    operator QString() const { return Texto(); }

private:
    struct Archivo;
    std::unique_ptr<Archivo> m_archivo;
    QString m_carpeta;
    QByteArray m_pendiente; // not yet written
    qsizetype m_cantidad = 0;
};

// The amounts of the summary band, read from the database and in pesos as
// the files hold them: a voucher in another currency at its rate, each
// amount rounded to the cent.
struct TResumenLibroIVA {
    int cantProcesados = 0;
    int cantErrores = 0;
    double totalProcesados = 0, ivaProcesados = 0;
    double totalOK = 0, ivaOK = 0;
    double totalError = 0, ivaError = 0;
};

// What the screen's controls choose.
struct TOpcionesLibroIVA {
    qint64 IdEntidad = 0; // 0: every company
    int Mes = 1;          // 1..12
    int Anio = 2000;
    TRegistroLibroIVA TRegistro = TRegistroLibroIVA::Compras;
    QString Secuencia = QStringLiteral("Original"); // printed on the report
    bool CUITFromEmpresas = false;
    QString IdsPtoVta; // checked points of sale ("1,3"); empty: all
    // "Todos los Puntos de Ventas"; when it is off and no point of sale is
    // checked, nothing is exported.
    bool TodosLosPtosVta = true;
    bool Debug = false;
    friend bool operator==(const TOpcionesLibroIVA&, const TOpcionesLibroIVA&) = default;
};

// What a run gives. The result table and the id lists keep the last run
// that had vouchers until the next one (each builder empties only the lists
// of its book); the rest is the last run's own.
struct TResultadoLibroIVA : TResultadoPantalla {
    // Every voucher looked at, in query order, with its outcome; the
    // rejected ones are also the rows left out (Omitidas).
    TablaVTCompsRes VTCompsRes;
    ListaIds IdsINComprasOK, IdsINComprasError, IdsINVentasOK, IdsINVentasError;
    bool Exportado = false; // the files were written
    QString ArchivoCbte;    // the voucher file written
    QString ArchivoPDF;     // the report saved beside it
};

// Told when "Todos los Puntos de Ventas" is off and no point of sale is checked.
inline const QString kMsjSinPtosVta =
    QStringLiteral("No se eligió ningún punto de venta: marque los puntos de venta a exportar, "
                   "o \"Todos los Puntos de Ventas\". No se exportó nada.");

// The files of the book the run writes into the folder of the voucher file
// (the voucher file itself included; the debug id files with Debug).
QStringList ArchivosLibroIVA(const QString& archivoCbte, TRegistroLibroIVA registro, bool debug);
// The question asked before the files of an earlier run are replaced.
QString PreguntaReemplazarLibroIVA(const QString& carpeta, const QStringList& existentes);

class TLibroIVADigital {
public:
    TLibroIVADigital();
    ~TLibroIVADigital();

    // The options every step below works with; the month's first and last
    // day follow them.
    void SetOpciones(const TOpcionesLibroIVA& opciones);
    const TOpcionesLibroIVA& Opciones() const { return m_op; }

    // First and last day of the chosen month.
    QDate FDesde, FHasta;
    void CmbxMesChange();

    // The condition lines that choose the run's vouchers (alias F).
    QStringList Condiciones() const;
    // The voucher types of the chosen register.
    SetOfTipoComprobante TiposDelRegistro() const;
    // One row when the month has a voucher of the run, none otherwise.
    QString SQLHayComprobantes() const;
    // The run's vouchers in their order, each followed by its VAT rows not
    // deleted (one row for a voucher without any), with its perception sums
    // and, with CUITFromEmpresas, its company's data. The names of the
    // vouchers' types are those ExecQ read.
    QString SQLComprobantes() const;
    // SQLComprobantes as the walk sends it: with the room its sort needs to
    // carry the vouchers' columns along (see the source).
    QString SentenciaComprobantes() const;
    // The statements of a run, as Debug shows them before they run.
    QString ScriptConsulta() const;

    // Counts the run's vouchers; true when at least one voucher was found.
    // The vouchers are read by the builders. With Debug, each statement of
    // the run is told through `preguntas` first (a plain message).
    bool ExecQ(const TPreguntasPantalla& preguntas = {});
    // How many vouchers the last book walked.
    int CantidadComprobantes() const { return m_cantComps; }
    // The vouchers of the run in their order, read whole (a look at the
    // query; the builders walk it one voucher at a time).
    QVector<TRCompLibroIVA> Comprobantes() const;

    // Builders: the run's vouchers walked forward with their VAT rows, the
    // records of each file written as they are built, in query order.
    void ArmaCompsCompras(TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas,
                          TextoExportTemporal& AlicuotasImport);
    void ArmaCompsVentas(TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas);

    // The export run of the options: query, checks, records, the file
    // asked for, the files, the debug id files and the report PDF. The book's
    // files start afresh on each run: when some are already in the chosen
    // folder the user is asked first whether to replace them
    // (PreguntaReemplazarLibroIVA). Nothing is written when no point of sale
    // is chosen, there are no vouchers, or a question is cancelled; the
    // result says why.
    const TResultadoLibroIVA& Exportar(const TOpcionesLibroIVA& opciones, const TPreguntasPantalla& preguntas);
    // The steps after the question: the files into the chosen name and its
    // folder, each replacing what it held (false, with the error in the
    // result, when one cannot be written), then the report PDF beside them.
    // A purchases rate file without records is written only to empty one
    // left by an earlier run.
    bool EscribirArchivos(const QString& archivoCbte, TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas,
                          TextoExportTemporal& AlicuotasImport);
    // The run's vouchers walked (ExecQ found them), their records built into
    // temporary files beside the files of the chosen name (the result
    // table's too), which then take those files' places (EscribirArchivos).
    // False, with the error in the result, when a file cannot be written.
    bool ArmarYEscribir(const QString& archivoCbte);
    bool GuardarReporte();

    // The last run's outcome.
    const TResultadoLibroIVA& Resultado() const { return m_res; }
    QString ArchivoCbte() const { return m_res.ArchivoCbte; }
    QString ArchivoPDF() const { return m_res.ArchivoPDF; }
    // The result report of the last run that wrote its files (it reads the
    // result table of this object, so it lives no longer than it).
    ReporteQr* Reporte() const { return m_reporte.get(); }
    int GetCantErrors() const;
    const ListaIds& IdsOK() const;
    const ListaIds& IdsError() const;

    // The report of the last run.
    QString TituloReporte() const;
    TResumenLibroIVA CalcularResumen() const;
    // The report over the result table (the bands filled, ready to print).
    std::unique_ptr<ReporteQr> ArmarReporte() const;

private:
    struct DatosEmp {
        int condIva = 0;
        int tipoDoc = 0;
        QString cuit;
    };
    // Walks the run's vouchers in their order, each with its VAT rows and,
    // with CUITFromEmpresas, its company's data: one query read forward
    // only, nothing else on the connection while it lasts.
    using Recorrido = std::function<void(const TRCompLibroIVA&, const TRTasasCompLibroIVA&, const DatosEmp&)>;
    void Recorrer(const Recorrido& hacer) const;
    bool TasasPorPorcentaje() const;
    // The type's abbreviated name as an SQL expression of F.TipoComprobante.
    QString NombresDeTipos() const;
    void ArmaCompCompras(const TRCompLibroIVA& c, const TRTasasCompLibroIVA& tasas, const DatosEmp& emp,
                         TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas,
                         TextoExportTemporal& AlicuotasImport);
    void ArmaCompVentas(const TRCompLibroIVA& c, const TRTasasCompLibroIVA& tasas, const DatosEmp& emp,
                        TextoExportTemporal& Cab, TextoExportTemporal& Alicuotas);
    void InsertVTCompsRes(const TRCompLibroIVA& c, const QString& Msj, bool EsError);
    void DatosEmpresa(const TRCompLibroIVA& c, const DatosEmp& emp, int& condIva, int& tipoDoc, QString& cuit) const;
    qint16 TipoAFIP(quint16 tipo);
    bool CuitValido(const QString& cuit);
    // The rate records of a voucher, gathered before its record (which
    // counts them): each the prefix, the base, the rate's code and the VAT.
    void NuevasTasas();
    void AgregarTasa(double neto, int codTasa, double iva);

    int m_cantComps = 0;
    QHash<quint16, QString> m_nombresTipos; // the month's types and their names
    // The summary's sums of the last builder's walk, in cents of pesos, by
    // outcome (0 OK, 1 error): they stand for the id lists of its book
    // while no other builder ran.
    struct SumasCorrida {
        bool validas = false;
        TRegistroLibroIVA registro = TRegistroLibroIVA::Compras;
        qint64 total[2] = {0, 0};
        qint64 iva[2] = {0, 0};
    };
    SumasCorrida m_sumas;
    QHash<quint16, qint16> m_tiposAFIP;
    QHash<QString, bool> m_cuitsValidos;
    // The buffers the records are built in, kept for the whole book.
    LineaBytes m_registro, m_prefijo, m_tasa;
    QByteArray m_tasas; // the voucher's rate records, each with its CR LF
    int m_cantTasas = 0;
    bool m_tasasPorPorcentaje = false;
    TOpcionesLibroIVA m_op;
    TResultadoLibroIVA m_res;
    std::unique_ptr<ReporteQr> m_reporte;
};

} // namespace trv
