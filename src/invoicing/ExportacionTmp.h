#pragma once
// The export data of a work voucher (its one TMP_CompExpImp row) as the
// export dialog edits it, with the two header columns it also edits: the
// concepts the voucher includes and the voucher's rate.
#include "invoicing/DespachosAduana.h"
#include "invoicing/EditorFacturador.h"
#include "invoicing/FactTmpRegistros.h"

#include <QString>

#include <vector>

namespace trv {

// The most characters each of the two memos keeps.
inline constexpr int kLargoMemoExportacion = 1000;

struct TRExportacionTmp {
    bool Existe = false; // the work voucher already has its row
    qint64 IdTmpComp = 0;
    quint16 IdDestinoCmp = 225;
    quint8 IdIdioma = 1;
    QString IncoTerms = QStringLiteral("FOB");
    QString DetalleIncoTerms;
    QString OtrosDatosComerciales;
    QString OtrosDatosGenerales;
    bool Ape = false;
};

// The work voucher's row, or a new one with its presets (country 225,
// language 1, "FOB", the shipping permit after the voucher).
TRExportacionTmp LeerExportacionTmp(qint64 IdTmpComp);
// Writes the row (inserted the first time, updated after), the memos cut
// to their width, and the header's concept and rate, in one transaction.
void GuardarExportacionTmp(TRExportacionTmp& R, TComprobanteTmp& f);

// The dialog's lists: countries by name, concepts, commercial terms and
// languages (Codigo: the terms' code; Id: the others' code).
std::vector<TItemLista> PaisesExportacion();
std::vector<TItemLista> ConceptosIncluidos();
std::vector<TItemLista> IncotermsExportacion();
std::vector<TItemLista> IdiomasExportacion();

} // namespace trv
