/*
 * Supplies the zone side of the shared maintenance list: what the panel shows, how a zone is
 * stored or deleted, and when a new code is refused. The constructor creates the two edits and
 * then calls Armar, after which the base class drives the window through these overrides.
 */
#include "entities/ui/FrmZonasABM.h"

#include "core/ui/PrendeModal.h"
#include "entities/Zonas.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSqlRecord>

namespace trv {

TFrmZonasABM::TFrmZonasABM(bool ModoABM, QWidget* parent) : TFrmListaABM(parent)
{
    setObjectName(QStringLiteral("FrmZonasABM"));
    setWindowTitle(ModoABM ? QStringLiteral("ABM de Zonas") : QStringLiteral("Seleccione la Zona"));
    EdtCodigo = new QLineEdit(PnlEdicion);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setMaxLength(10);
    EdtDescripcion = new QLineEdit(PnlEdicion);
    EdtDescripcion->setObjectName(QStringLiteral("EdtDescripcion"));
    EdtDescripcion->setMaxLength(40);
    formPanel()->addRow(QStringLiteral("Código :"), EdtCodigo);
    formPanel()->addRow(QStringLiteral("Descripción :"), EdtDescripcion);
    // The code is typed in capitals.
    connect(EdtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so its place is kept and restored for typing in the
        // middle. It does not emit textEdited, so the handler does not call itself.
        const int pos = EdtCodigo->cursorPosition();
        EdtCodigo->setText(t.toUpper());
        EdtCodigo->setCursorPosition(pos);
    });
    Armar(ModoABM,
          {ColumnaGrilla(QStringLiteral("Codigo"), QStringLiteral("Código")),
           ColumnaGrilla(QStringLiteral("Descripcion"), QStringLiteral("Descripción"))},
          QStringLiteral("Id_Zona"));
}

void TFrmZonasABM::Abrir() { AbrirZonas(MyQ); }

void TFrmZonasABM::MostrarFila(const QSqlRecord* r)
{
    const TRZona z = r ? ZonaDeFila(*r) : TRZona{};
    EdtCodigo->setText(z.Codigo.str());
    EdtDescripcion->setText(z.Descripcion.str());
}

QString TFrmZonasABM::RechazoNueva()
{
    // Put in the same form as a typed code, trimmed and in capitals. The base asks this for new
    // rows only, so an edited zone is not refused for its own code.
    const QString codigo = EdtCodigo->text().trimmed().toUpper();
    return ExisteZonaXCod(codigo) ? TextoZonaExistente(codigo) : QString();
}

qint64 TFrmZonasABM::GuardarFila(qint64 id)
{
    // Editing starts from the listed row, so the id and the fields the panel does not show are
    // kept.
    TRZona z = id != 0 && FilaActual() ? ZonaDeFila(*FilaActual()) : TRZona{};
    z.Codigo = EdtCodigo->text().trimmed();
    z.Descripcion = EdtDescripcion->text().trimmed();
    GrabarZona(z);
    return z.IdZona;
}

QString TFrmZonasABM::PreguntaEliminar(const QSqlRecord& r)
{
    return QStringLiteral("Seguro de eliminar zona : ") + ZonaDeFila(r).Codigo.str();
}

void TFrmZonasABM::EliminarFila(qint64 id) { EliminarZona(id); }

QWidget* TFrmZonasABM::PrimerControl() { return EdtCodigo; }

int PrendeFrmZonasABM(bool ModoABM, qint32& IdZona)
{
    return PrendeModal<TFrmZonasABM>(
        nullptr, SinPreparar,
        [&](TFrmZonasABM& f, int modal) {
            // With an empty list IdActual is 0, and that is what the caller receives.
            if (modal == mrOk)
                IdZona = qint32(f.IdActual());
            return modal;
        },
        ModoABM);
}

} // namespace trv
