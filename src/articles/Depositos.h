#pragma once
// The company's deposits: the list the deposits window browses and picks
// from, the row it edits, the delete that only marks, and the map markers of
// the branch and the current deposit. The window is
// articles/ui/FrmDepositosABM.h.
#include "articles/DepositosColumnas.h"
#include "core/data/DataCursor.h"
#include "core/data/FilaEditable.h"
#include "entities/MarcasMapa.h"

#include <QList>
#include <memory>

namespace trv {

class TDepositosABM {
public:
    TDepositosABM();
    ~TDepositosABM();

    // The deposits of the user's company that are not deleted, by code,
    // positioned on IdDep when it is listed (else on the first). Returns the
    // number of rows.
    int Abrir(qint64 IdDep);
    // The deposit under the cursor (0 for none); the edited row follows it.
    qint64 IdActual() const;
    void MoverA(int Posicion);

    // A new deposit of the active company in country 200 and province 1.
    void Nuevo();
    void Editar();
    // Posts the row when it was changed and lists again on it; false when
    // nothing was written.
    bool Grabar();
    void Cancelar();
    // Marks the current deposit deleted (22) and lists again.
    void Eliminar();

    DataCursor MyQDepositos;
    FilaEditable<TRDeposito> Fila;

    // The map: the start marker is the active branch (with the company's
    // logo, whose pictures go to a private folder until BorrarMarcas), the
    // one deposit marker the current deposit.
    void ArmarMarcas(TRGoogleMapsMark& Inicio, QList<TRGoogleMapsMark>& Marcas);
    QString CarpetaMarcas() const;
    void BorrarMarcas();

private:
    std::unique_ptr<TCarpetaMarcasMapa> m_carpetaMarcas;
};

// The text of a street field as it is kept: its first letter upper-cased.
QString CalleConMayuscula(const QString& Texto);
// Whether a typed character may enter the number field (digits only).
bool CaracterNumeroDeposito(QChar c);

} // namespace trv
