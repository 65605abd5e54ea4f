#pragma once
// The one shape of a form's entry procedure (the `Prende*` routines): the
// form is created, prepared, held in its global while it is shown modally,
// then the global is cleared, the form freed and the caller gets its result.
//
//     void PrendeFrmSicore()
//     {
//         PrendeModal(&FrmSicore, [](TfrmSicore& f) { f.PreparaFrm(); }, SinResultado);
//     }
//     quint8 PrendeFrmDlgFecha(const QString& Titulo, TDateTime& Fecha)
//     {
//         return PrendeModal<TFrmDlgFecha>(nullptr, [&](TFrmDlgFecha& f) { ... },
//                                          [&](TFrmDlgFecha& f, int r) { ...; return quint8(r); },
//                                          FormActivo());
//     }
#include "core/seam/Seam.h"

#include <type_traits>
#include <utility>

namespace trv {

// Steps, in order:
//   1. the form is built from `args` (its constructor's arguments);
//   2. `*global` points at it while it exists (no global: nullptr);
//   3. `preparar(frm)` sets it up; a preparation that returns false (a period
//      dialog cancelled, nothing to show) skips step 4, and the modal result
//      is then mrCancel;
//   4. the form is shown modally;
//   5. `resultado(frm, modalResult)` reads what the caller gets back, while
//      the form still exists;
//   6. the global is cleared and the form freed, also when a step throws.
template <typename TFrm, typename Preparar, typename Resultado, typename... Args>
auto PrendeModal(TFrm** global, Preparar&& preparar, Resultado&& resultado, Args&&... args)
{
    TFrm frm(std::forward<Args>(args)...);
    struct LimpiaGlobal {
        TFrm** global;
        TFrm* frm;
        ~LimpiaGlobal()
        {
            if (global && *global == frm)
                *global = nullptr;
        }
    } limpia{global, &frm};
    if (global)
        *global = &frm;

    bool mostrar = true;
    if constexpr (std::is_same_v<std::invoke_result_t<Preparar&, TFrm&>, bool>)
        mostrar = preparar(frm);
    else
        preparar(frm);
    const int modal = mostrar ? frm.exec() : int(mrCancel);
    return resultado(frm, modal);
}

// Step 3 for a form its constructor leaves ready.
inline constexpr auto SinPreparar = [](auto&) {};
// Step 5 for entry procedures that return nothing, and for those that return
// the modal result.
inline constexpr auto SinResultado = [](auto&, int) {};
inline constexpr auto ResultadoModal = [](auto&, int modal) { return modal; };

} // namespace trv
