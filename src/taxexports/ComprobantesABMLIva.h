#pragma once
// The VAT-book voucher form's logic ("ABM de Comprobantes"): one stored
// voucher of the sales, purchase or withholding books, browsed or corrected.
// Corrections of the VAT rates, other taxes and lines are made on work
// tables of the window's own (temporary tables named by the window's slot,
// so nested windows never share rows) and reach the stored voucher only when
// it is saved: the header's changed columns, the three carries, the
// calculated copy and the current-account movement in one transaction.
#include "core/data/ColumnMap.h"
#include "core/reports/ResultadoPantalla.h"
#include "entities/TEmpresas.h"
#include "printing/ComprobantesImpGral.h"
#include "vouchers/ComprobantesAnulacion.h"
#include "vouchers/ComprobantesInspector.h"
#include "vouchers/TComprobantes.h"
#include "vouchers/TComprobantesDetalle.h"

#include <QList>
#include <QString>

#include <functional>

namespace trv {

// The permission that lets a user open the form.
inline constexpr int kPermisoABMLIva = 6;
inline constexpr int kMaxFrmsABMLIva = 32;

inline const QString kCaptionABMLIva = QStringLiteral("ABM de Comprobantes");
inline const QString kSinCAE = QStringLiteral("Debe especificar un numero de CAE.");
inline const QString kCuitNoValido = QStringLiteral("El Nro de C.U.I.T. no es Válido.");
inline const QString kEmpresaNoEncontrada = QStringLiteral("La Empresa no se encuentra en la base de datos");
inline const QString kDeseaGuardarCambios = QStringLiteral("Desea guardar los cambios realizados?");
inline const QString kModoEdicion = QStringLiteral("Modo edición");
inline const QString kModoConsulta = QStringLiteral("Modo Consulta");
inline const QString kComprobanteBalanceado = QStringLiteral("Comprobante Balanceado");

// The tax agency's check of a voucher's authorisation code: CheckCAE
// (einvoicing/WsFE.h) unless a stand-in was put in its place.
using TVerificadorCAE = std::function<bool(const TRComprobante& C, const TPreguntasPantalla& P)>;
TVerificadorCAE& VerificadorCAE();

// The windows of the process, by slot (0 to 31), each holding the voucher
// it shows.
TInspectoresAbiertos& FrmsABMLIvaAbiertos();

// The columns of a voucher line (ComprobantesDetalles and its work copy):
// those a new line's insert writes, those its rewrite sets, and the key.
const ColumnMap<TRCompDetalle>& ColumnasLineaABMLIva();

// The work tables of the window of one slot (0 to 31).
struct TTablasTrabajoABMLIva {
    QString TasasIVA;      // copy of ComprobantesTasasIva
    QString OtrosTributos; // copy of ComprobantesFacturasOtrosTributos
    QString Detalle;       // copy of ComprobantesDetalles
};
TTablasTrabajoABMLIva TablasTrabajoDeSlot(int Slot);

// The control a refusal of the save puts the focus on.
enum class TCampoABMLIva : quint8 { Ninguno, Cuit, Nombre, Direccion, Total, Numero, SubTotal };

// What the amount and line commands ask the user. The window sets each with
// its dialog; an unset question is answered "cancel" (or "no"), an unset
// message is not shown.
struct TPreguntasABMLIva {
    std::function<void(const QString&)> Informar;
    std::function<void(const QString&)> Error;
    std::function<bool(const QString&)> Confirmar;
    // An amount with two decimals, started on Valor; false when cancelled.
    std::function<bool(const QString& Titulo, double& Valor)> PedirImporte;
    // An active VAT rate, started on IdTasa; false when cancelled.
    std::function<bool(const QString& Titulo, quint8& IdTasa)> ElegirTasaIVA;
    // A perception or a non-taxed concept, started on OT; false when cancelled.
    std::function<bool(TROtrosTributos& OT)> PedirPercepcion;
    std::function<bool(TROtrosTributos& OT)> PedirConcepto;
    // The line dialog on CD; false when cancelled.
    std::function<bool(const QString& Titulo, quint8 TipoPrecio, TRCompDetalle& CD)> PedirLinea;
    // The rubro picker and the article finder of "Asignar Codigo": the
    // chosen article's id; false when either was cancelled.
    std::function<bool(qint32& IdArticulo)> ElegirArticulo;

    void Info(const QString& t) const
    {
        if (Informar)
            Informar(t);
    }
    void Err(const QString& t) const
    {
        if (Error)
            Error(t);
    }
    bool Si(const QString& t) const { return Confirmar && Confirmar(t); }
};

inline const QString kDebeCompletarTotal = QStringLiteral("Debe completar el Total.");
inline const QString kDebeCompletarSubTotal = QStringLiteral("Debe completar el SubTotal.");
inline const QString kAlicuotasGravanTodo =
    QStringLiteral("La alicuotas existentes, ya gravan al comprobante en su totalidad.");
inline const QString kGravadoSuperaSubtotal =
    QStringLiteral("El importe gravado indicado, no puede ser superior al Subtotal de comprobante.");
inline const QString kAlicuotaYaAsignada = QStringLiteral("Alicuota ya asignada");
inline const QString kPercepcionYaAsignada = QStringLiteral("Percepcióm ya asignada.");
inline const QString kErrorGrabarOtrosTributos = QStringLiteral("Error al grabar Otros Tributos del Comprobante.");
inline const QString kErrorGrabarDetalle = QStringLiteral("Error al grabar Detalle del Comprobante.");
inline const QString kParametroSinId = QStringLiteral("Parametro debe tener cargo el campo Id");
inline const QString kTituloItem = QStringLiteral("Seleccione un Ítem");
inline const QString kImporteDeIVA = QStringLiteral("Importe de IVA");
inline const QString kIndiqueNetoGravado = QStringLiteral("Indique Neto Gravado");
inline const QString kAlicuotaDeIVA = QStringLiteral("Alicuota de IVA");

struct TResultadoGrabarABMLIva {
    bool Grabado = false;
    QString Mensaje; // the refusal, empty when saved or stopped by the period question
    TCampoABMLIva Foco = TCampoABMLIva::Ninguno;
};

// Rows of the four grids.
struct TFilaTasaABMLIva {
    qint64 IdCompTasasIVA = 0;
    quint8 IdTasaIVA = 0;
    double PorcIVA = 0;
    QString DescTasaIVA;
    double ImpNoGrabado = 0;
    double BaseImp = 0;
    double ImporteIVA = 0;
    quint8 Estado = 0;
};
struct TFilaOtroTributoABMLIva {
    qint64 IdOtroTributo = 0;
    quint8 IdTributo = 0;
    quint8 IdProvincia = 0;
    QString Concepto;
    double BaseImp = 0;
    double Porc = 0;
    double Importe = 0;
};
struct TFilaDetalleABMLIva {
    qint64 IdVenta = 0;
    QString CodigoArticulo;
    QString DescripcionArticulo;
    double Cantidad = 0;
    double Precio = 0;
    double Total = 0;
};

// One entry of a list control: its code and what the list shows.
struct TItemListaABMLIva {
    qint64 Codigo = 0;
    QString Texto;
    QString Extra; // points of sale: the number; states: nothing
};

class TComprobanteABMLIva {
public:
    explicit TComprobanteABMLIva(int Slot);
    // Drops the window's work tables (a failure is logged: the server drops
    // them with the session anyway).
    ~TComprobanteABMLIva();
    TComprobanteABMLIva(const TComprobanteABMLIva&) = delete;
    TComprobanteABMLIva& operator=(const TComprobanteABMLIva&) = delete;

    int Slot() const { return m_slot; }
    const TTablasTrabajoABMLIva& Tablas() const { return m_tablas; }

    // Reads the voucher (index row and header) and its facts; false when
    // there is no such voucher. Leaves the form in browse mode.
    bool Abrir(qint32 IdComp);
    // Reads the header again (after a save or a delete); browse mode.
    void Releer();
    qint32 IdComprobante() const { return m_id; }
    bool Eliminado() const { return m_cab.Estado == 22; }
    // The voucher type's name, a blank and "0003-00001234".
    QString Titulo() const;

    const TRComprobante& Cab() const { return m_cab; }
    // The header to change (edit mode only); counts as changed.
    TRComprobante& CambiarCab();
    bool EnEdicion() const { return m_enEdicion; }
    // Some header column differs from what was read when edit began, or a
    // work row was added, changed or removed.
    bool Modificado() const;
    // The header columns that differ from the stored row.
    QStringList ColumnasCambiadas() const;

    // Neither an authorised electronic voucher nor a fiscal-printer one: it
    // may be deleted and its point of sale and number changed.
    bool Modificable() const { return m_modificable; }
    bool EsVentaB() const;
    static bool EsTipoVentaB(quint8 Tipo);
    // The point of sale is chosen from the list (else typed).
    static bool PtoVtaEnLista(quint8 Tipo);
    // "Hasta :" is shown.
    static bool HastaVisible(quint8 Tipo);
    // The payment date may be typed.
    bool FechaPagoHabilitada() const { return m_cab.Estado == 1; }

    // Edit mode: the work tables are made again from the stored rows.
    void Editar();
    // Back to browse mode with the header as read; the work tables stay
    // until the next edit.
    void Cancelar();
    // The save: the period question, the refusals, then everything in one
    // transaction. A database error rolls it all back and reaches the caller
    // with the form still in edit mode.
    TResultadoGrabarABMLIva Grabar(const TPreguntasPantalla& Preguntas);
    // Deletes the voucher (state 22) and what hangs from it, after asking.
    TResultadoAnulacion Eliminar(const TPreguntasPantalla& Preguntas);

    // The grids, from the stored rows in browse mode and the work tables in
    // edit mode; rows in state 22 left out.
    QList<TFilaTasaABMLIva> TasasIVA() const;
    QList<TFilaOtroTributoABMLIva> Percepciones() const;
    QList<TFilaOtroTributoABMLIva> ConceptosNoGravados() const;
    QList<TFilaDetalleABMLIva> Detalle() const;
    // Marks a VAT rate row of the work table as removed (edit mode).
    void QuitarTasaIVA(qint64 IdCompTasasIVA);

    // ---- Tab "Totales" (edit mode; the work tables) ----
    // The totals assistant, on by default.
    bool Asistente() const { return m_asistente; }
    void SetAsistente(bool Activo) { m_asistente = Activo; }
    // The control a refusal of the last command asked the focus for; cleared
    // by the reading.
    TCampoABMLIva TomarFoco();
    // Runs the assistant: true when it is off or it recomputed the header;
    // false (told, the focus asked) when the total or subtotal it needs is 0.
    bool ChkAsistente(const TPreguntasABMLIva& P);
    // The header's taxed and non-taxed nets, VAT and total from its subtotal
    // and the work rows; a letter-B sale without rates first gets rate 5 on
    // its total less 21 %.
    void CalcularTotales();
    // Adds one VAT rate row. Rates 1 to 3 carry no VAT; any other the rate's
    // percentage of the base, which with a confirmation the user may change
    // in "Importe de IVA" (cancelling adds nothing: false).
    bool InsAlicuotaIVA(quint8 IdTasaIVA, double BaseImp, double ImpNoGrabado, const TPreguntasABMLIva* Confirma);
    // Adds one other-tax row in state 20; false, told, when it failed.
    bool InsertROtrosTributosTMP(const TROtrosTributos& OT, const TPreguntasABMLIva& P);
    // Sums of the live work rows, truncated to cents: bases and VAT of the
    // rates (of the given rates; all when empty), perceptions and non-taxed
    // concepts of one tax (all when 0).
    void GetTotalesFromCompTasasIVATMP(const QList<quint8>& Tasas, double& TotalBaseImp, double& TotalImporteIVA) const;
    double GetTotalPerc(quint8 IdTributo) const;
    double GetTotalCptoNoGravado(quint8 IdTributo) const;
    // The buttons of the three grids.
    void NuevaTasaIVA(const TPreguntasABMLIva& P);
    void EliminarTasaIVA(const TFilaTasaABMLIva& Fila, const TPreguntasABMLIva& P);
    void NuevaPercepcion(const TPreguntasABMLIva& P);
    void EliminarPercepcion(const TFilaOtroTributoABMLIva& Fila, const TPreguntasABMLIva& P);
    void NuevoConceptoNoGravado(const TPreguntasABMLIva& P);
    void EliminarConceptoNoGravado(const TFilaOtroTributoABMLIva& Fila, const TPreguntasABMLIva& P);
    // The header's other-tax amounts from the live work rows.
    void RecalcularPercepcionesCab();

    // ---- Tab "Detalle" (edit mode; the work table of lines) ----
    // A new line of the voucher: its header's entity, branch, point of sale,
    // id, issuer, type, currency and rate, company, date and seller; no
    // stock, deposit 0, state 20.
    TRCompDetalle LineaNueva() const;
    // Every column of one work line the record holds; false when the key
    // names no line.
    bool LeerLinea(qint64 IdVenta, TRCompDetalle& CD) const;
    // Adds one line under a work key of its own (below zero until the save
    // gives it its id); false, told, when the insert failed.
    bool InsertRegsDetalleTMP(const TRCompDetalle& CD, const TPreguntasABMLIva& P);
    // Rewrites the line of CD's key from the record; false without key
    // (told) or when the statement failed.
    bool UpdateRCompDetalle(const TRCompDetalle& CD, const TPreguntasABMLIva& P);
    // The buttons of the lines tab.
    void AgregarLinea(const TPreguntasABMLIva& P);
    void EditarLinea(qint64 IdVenta, const TPreguntasABMLIva& P);
    void EliminarLinea(const TFilaDetalleABMLIva& Fila, const TPreguntasABMLIva& P);
    void AsignarCodigo(qint64 IdVenta, const TPreguntasABMLIva& P);

    // "Comprobante Balanceado" or "No balanceado, Dif : " and the difference.
    QString TextoBalanceo() const;

    // The company by code under the user's filters; false (E cleared) when
    // there is none.
    static bool BuscarEmpresaXCodigo(const QString& Codigo, TREmpresa& E);
    // Copies the company into the header (edit mode).
    void AsignarEmpresa(const TREmpresa& E);

    // The duplicate of the header's type, point of sale and number among the
    // company's other vouchers: its refusal text, empty when none. Only
    // sales types are checked.
    QString ControlNumero() const;

    // The voucher record the agency's check is asked with: date, point of
    // sale, number, type, CUIT, total and code of the header.
    TRComprobante RegistroCheckCAE() const;
    // "Comprobar CAE": the check, then sheet 781 written as PDF on success.
    // False when the code is empty (told), the agency refused or the sheet
    // could not be chosen; PdfEscrito holds the file written.
    bool ComprobarCAE(const TPreguntasImpresion& Preguntas, QString& PdfEscrito) const;

    // The lists of the header.
    static QList<TItemListaABMLIva> PuntosDeVenta();
    static QList<TItemListaABMLIva> TiposComprobante();
    static QList<TItemListaABMLIva> Estados(quint8 Tipo);
    static QList<TItemListaABMLIva> CondicionesIVA();
    static QList<TItemListaABMLIva> Provincias();
    static QList<TItemListaABMLIva> TiposDocumento();

private:
    void BorrarTablasTrabajo() noexcept;
    QString FiltroTabla(const QString& tablaGuardada, const QString& tablaTrabajo, const QString& extra) const;
    QList<TFilaOtroTributoABMLIva> OtrosTributos(bool Conceptos) const;
    qint64 ClaveNueva(const QString& Tabla, const QString& Clave) const;
    void MarcarEliminado(const QString& Tabla, const QString& Clave, qint64 Id);
    TROtrosTributos OtroTributoDeCab(bool Concepto) const;

    int m_slot = 0;
    TTablasTrabajoABMLIva m_tablas;
    qint32 m_id = 0;
    TRComprobante m_cab;
    TRComprobante m_leida;
    bool m_enEdicion = false;
    bool m_tablasCreadas = false;
    bool m_modificable = true;
    bool m_asistente = true;
    bool m_tocado = false; // a work row was added, changed or removed
    TCampoABMLIva m_foco = TCampoABMLIva::Ninguno;
};

} // namespace trv
