/*
 * Builds a maintenance window for code series on top of TFrmListaABM: a list of series with an
 * edit panel below it. MostrarFila copies a row, or the defaults of a new series, into the panel's
 * controls, and GuardarFila reads the same controls back into a TRCodificacion and saves it. Both
 * boxes keep ids as item data, so rows and controls are matched by id and not by position. The
 * chosen object drives the rest: ConjuntoVisible shows the article set only for articles, and
 * GuardarFila drops the set for other objects.
 */
#include "entities/ui/FrmCodificacionABM.h"

#include "core/ui/PrendeModal.h"
#include "entities/Codificacion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QSqlRecord>

namespace trv {

TFrmCodificacionABM::TFrmCodificacionABM(QWidget* parent) : TFrmListaABM(parent)
{
    setObjectName(QStringLiteral("FrmCodificacionABM"));
    setWindowTitle(QStringLiteral("Configurar Codificación"));
    CmbObjeto = new QComboBox(PnlEdicion);
    CmbObjeto->setObjectName(QStringLiteral("CmbObjeto"));
    // The id travels as item data, which ObjetoElegido reads and ElegirObjeto searches; the order
    // of the list can change freely.
    for (const TObjetoCodificable& o : GetObjetosCodificables())
        CmbObjeto->addItem(o.Descripcion, o.IdObjeto);
    CmbConjunto = new QComboBox(PnlEdicion);
    CmbConjunto->setObjectName(QStringLiteral("CmbConjunto"));
    for (const TConjuntoArticulos& c : GetConjuntosArticulos())
        CmbConjunto->addItem(c.Texto, c.IdConjunto);
    LblConjunto = new QLabel(QStringLiteral("Conjunto :"), PnlEdicion);
    EdtPrefijo = new QLineEdit(PnlEdicion);
    EdtPrefijo->setObjectName(QStringLiteral("EdtPrefijo"));
    EdtPrefijo->setMaxLength(10);
    EdtPrefijo->setToolTip(QStringLiteral("@CS = Código de Sucursal Activa"));
    ChkCompletar = new QCheckBox(QStringLiteral("Completar espacios"), PnlEdicion);
    ChkCompletar->setObjectName(QStringLiteral("ChkCompletar"));
    EdtRelleno = new QLineEdit(PnlEdicion);
    EdtRelleno->setObjectName(QStringLiteral("EdtRelleno"));
    EdtRelleno->setMaxLength(1);
    SpnLargoTotal = new QSpinBox(PnlEdicion);
    SpnLargoTotal->setObjectName(QStringLiteral("SpnLargoTotal"));
    SpnLargoTotal->setRange(kLargoTotalMinimo, kLargoTotalMaximo);
    EdtProxNro = new QLineEdit(PnlEdicion);
    EdtProxNro->setObjectName(QStringLiteral("EdtProxNro"));
    // At most nine digits, so the largest number is 999999999. An empty box does not block the
    // save: GuardarFila reads it as 0.
    EdtProxNro->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,9}")), EdtProxNro));
    formPanel()->addRow(QStringLiteral("Objeto :"), CmbObjeto);
    formPanel()->addRow(LblConjunto, CmbConjunto);
    formPanel()->addRow(QStringLiteral("Prefijo :"), EdtPrefijo);
    formPanel()->addRow(QString(), ChkCompletar);
    formPanel()->addRow(QStringLiteral("Carácter de relleno :"), EdtRelleno);
    formPanel()->addRow(QStringLiteral("Largo Total :"), SpnLargoTotal);
    formPanel()->addRow(QStringLiteral("Próx.Número Código :"), EdtProxNro);
    // The prefix is typed in capitals.
    connect(EdtPrefijo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // setText moves the cursor to the end, so its place is put back for typing in the middle.
        // textEdited is not emitted by setText, so this handler does not call itself.
        const int pos = EdtPrefijo->cursorPosition();
        EdtPrefijo->setText(t.toUpper());
        EdtPrefijo->setCursorPosition(pos);
    });
    connect(CmbObjeto, &QComboBox::currentIndexChanged, this, [this] { ConjuntoVisible(); });
    Armar(true,
          {ColumnaGrilla(QStringLiteral("Objeto"), QStringLiteral("Objeto")),
           ColumnaGrilla(QStringLiteral("Prefijo"), QStringLiteral("Prefijo")),
           ColumnaGrilla(QStringLiteral("ProxNroCodigo"), QStringLiteral("Prox.Nro."), QStringLiteral("0"))},
          QStringLiteral("Id_Codificacion"));
}

void TFrmCodificacionABM::Abrir() { AbrirCodificaciones(MyQ); }

qint32 TFrmCodificacionABM::ObjetoElegido() const { return CmbObjeto->currentData().toInt(); }

// An id that is not in the box gives index -1, which leaves nothing chosen; ObjetoElegido then
// returns 0.
void TFrmCodificacionABM::ElegirObjeto(qint32 IdObjeto) { CmbObjeto->setCurrentIndex(CmbObjeto->findData(IdObjeto)); }

void TFrmCodificacionABM::ElegirConjunto(qint64 IdConjunto)
{
    CmbConjunto->setCurrentIndex(CmbConjunto->findData(IdConjunto));
}

void TFrmCodificacionABM::ConjuntoVisible()
{
    const bool articulos = ObjetoElegido() == ObjCodArticulos;
    LblConjunto->setVisible(articulos);
    CmbConjunto->setVisible(articulos);
}

// A null row means a new series: the panel is filled from an empty record, with the next number
// left blank instead of showing 0.
void TFrmCodificacionABM::MostrarFila(const QSqlRecord* r)
{
    TRCodificacion c = r ? CodificacionDeFila(*r) : TRCodificacion{};
    if (!r)
        c.LargoTotal = kLargoTotalMaximo; // what a new series proposes
    ElegirObjeto(c.IdObjeto);
    ElegirConjunto(c.IdConjuntoArt);
    EdtPrefijo->setText(c.Prefijo.str());
    ChkCompletar->setChecked(c.CompletaCharRelleno);
    // '\0' stands for "no fill character" and is shown as an empty box; GuardarFila turns an empty
    // box back into '\0'.
    EdtRelleno->setText(c.CharRelleno ? QString(QChar::fromLatin1(c.CharRelleno)) : QString());
    SpnLargoTotal->setValue(c.LargoTotal);
    EdtProxNro->setText(r ? QString::number(c.ProxNroCodigo) : QString());
    // Needed although the box has its own connection: currentIndexChanged stays silent when the
    // new row has the same object as the one before.
    ConjuntoVisible();
}

// An empty text lets the new series go ahead; any other text is the reason for refusing it.
QString TFrmCodificacionABM::RechazoNueva()
{
    return ExisteCodificacionObjeto(ObjetoElegido())
               ? QStringLiteral("Ya existe una codificación para ") + CmbObjeto->currentText()
               : QString();
}

qint64 TFrmCodificacionABM::GuardarFila(qint64 id)
{
    // An existing series starts from its stored row, so the fields that the panel does not show,
    // such as its id, survive the save. With id 0 it starts from an empty record.
    TRCodificacion c = id != 0 && FilaActual() ? CodificacionDeFila(*FilaActual()) : TRCodificacion{};
    c.IdObjeto = ObjetoElegido();
    c.Objeto = CmbObjeto->currentText();
    // The set box keeps its selection while hidden, so the set is forced to 0 for objects other
    // than articles.
    c.IdConjuntoArt = c.IdObjeto == ObjCodArticulos ? CmbConjunto->currentData().toLongLong() : 0;
    c.Prefijo = EdtPrefijo->text().trimmed();
    c.CompletaCharRelleno = ChkCompletar->isChecked();
    const QString relleno = EdtRelleno->text();
    // Only a character that fits in one Latin-1 byte is kept: '0' (48) is stored, while '€' (8364)
    // becomes '\0', the same as an empty box.
    c.CharRelleno = relleno.isEmpty() || relleno.at(0).unicode() > 255 ? '\0' : char(relleno.at(0).unicode());
    // The length is narrowed to one byte, so kLargoTotalMaximo must not exceed 255.
    c.LargoTotal = quint8(SpnLargoTotal->value());
    c.ProxNroCodigo = EdtProxNro->text().toLongLong();
    GrabarCodificacion(c);
    return c.IdCodificacion;
}

QString TFrmCodificacionABM::PreguntaEliminar(const QSqlRecord& r)
{
    return QStringLiteral("Seguro de eliminar la codificación para ") + CodificacionDeFila(r).Objeto.str();
}

void TFrmCodificacionABM::EliminarFila(qint64 id) { EliminarCodificacion(qint32(id)); }

QWidget* TFrmCodificacionABM::PrimerControl() { return CmbObjeto; }

int PrendeFrmCodificacionABM() { return PrendeModal<TFrmCodificacionABM>(nullptr, SinPreparar, ResultadoModal); }

} // namespace trv
