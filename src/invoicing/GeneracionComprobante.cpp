#include "invoicing/GeneracionComprobante.h"

#include "core/seam/AppError.h"
#include "core/seam/DbError.h"
#include "core/settings/Log.h"
#include "invoicing/FactAux.h"
#include "treasury/OperacionesInterrumpidas.h"
#include "vouchers/ComprobantesEscritura.h"
#include "vouchers/OperacionesEnCurso.h"

#include <QStringList>

#include <exception>

namespace trv {

namespace {

// The writes of the generation, in their order; the work header is read
// unless the caller did (`cab`), and then whether the work id has lot or
// serial rows is read with its totals into `conLotes`.
bool Escribir(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso& op, const TRCompTmp* cab = nullptr,
              bool* conLotes = nullptr)
{
    if (!(cab ? AsignaTMPComprobante(ed, C, &op, *cab, conLotes) : AsignaTMPComprobante(ed, C, &op)))
        return false;
    AsignaPtoVta_Nro_Fechas_ATmp(ed, C);
    if (!InsertRegComprobante(C, &op))
        throw AppError(QStringLiteral("Error al Guardar Comprobante"));
    if (cab) {
        // The rows and their calculated copies, in one transaction.
        GrabarDetallesComprobante(ed, C, *cab, conLotes ? *conLotes : true);
    } else {
        GrabarDetallesComprobante(ed, C);
        Insert_TablasTMP2TablasCalculadas(ed, C);
    }
    return true;
}

} // namespace

bool GenerarComprobanteDeTrabajo(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso* dentro)
{
    // The work rows are the editor's own: they need no journal.
    DepurarDetTMP(ed);
    InicRegsCompTasaIvaTMP(ed);
    if (dentro)
        return Escribir(ed, C, *dentro);

    TOperacionEnCurso operacion(kClaseOperacionGeneracion, quint8(22));
    std::exception_ptr falla;
    try {
        const bool escrito = Escribir(ed, C, operacion);
        operacion.Terminar();
        return escrito;
    } catch (const DbError& e) {
        AgregaLOG(kLogExcepcion + e.text());
        falla = std::current_exception();
    } catch (const AppError& e) {
        AgregaLOG(kLogExcepcion + e.text());
        falla = std::current_exception();
    }
    // What was written is marked and the journal's rows removed; else they
    // stay for the next recovery.
    QStringList sueltos;
    const bool deshecho = CompensarOperacionAlLog(operacion, sueltos);
    if (!deshecho)
        throw AppError(kOperacionNoDeshecha);
    std::rethrow_exception(falla);
}

bool GenerarComprobanteDeTrabajo(TEditorFacturador& ed, TRComprobante& C, TOperacionEnCurso& dentro,
                                 const TRCompTmp& cab, bool& conLotes)
{
    // The work VAT rows are rebuilt with the lines' transaction.
    conLotes = false;
    return Escribir(ed, C, dentro, &cab, &conLotes);
}

} // namespace trv
