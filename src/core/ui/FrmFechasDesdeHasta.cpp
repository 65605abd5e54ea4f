/*
 * Asks for a from-date and a to-date, or for no period at all. Quick choices, by radio button or
 * function key, go through Elige and Accion, which compute a range, put it in the date edits and
 * move the month and year boxes to match. In the other direction, changing a box recomputes the
 * range through CambioMes or CambioAnio. m_silencio keeps these two directions from feeding each
 * other. RdBtnSinPeriodo is the one radio button whose state is read later: it disables the dates
 * and decides what the caller receives.
 */
#include "core/ui/FrmFechasDesdeHasta.h"

#include "core/ui/EditFecha.h"

#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "core/data/DataModule.h"
#include "core/messages/Mensajes.h"
#include "core/seam/Seam.h"
#include "core/ui/PrendeModal.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace trv {

namespace {

// The server's current date and time; the workstation's without a connection.
TDateTime AhoraServidor()
{
    const QDateTime ahora = GetServerDateTime();
    return ahora.isValid() ? ToTDateTime(ahora) : Now();
}

QDateEdit* EditFecha(QWidget* parent, const QString& name)
{
    auto* e = new TEditFecha(parent);
    e->setObjectName(name);
    return e;
}

} // namespace

TFrmFechasDesdeHasta::TFrmFechasDesdeHasta(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmFechasDesdeHasta"));
    setWindowTitle(QStringLiteral("Fechas"));

    auto* grupo = new QGroupBox(this);
    auto* radios = new QVBoxLayout(grupo);
    // Builds one radio button and records its choice in m_elecciones, where Elige looks it up. The
    // clicked signal is used because setChecked does not emit it, so Elige can check a button
    // without calling itself.
    auto radio = [&](const QString& name, const QString& caption, TEleccionFechas eleccion) {
        auto* r = new QRadioButton(caption, grupo);
        r->setObjectName(name);
        radios->addWidget(r);
        m_elecciones.insert(r, eleccion);
        connect(r, &QRadioButton::clicked, this, [this, eleccion] { Elige(eleccion); });
        return r;
    };
    RdBtnHoy = radio(QStringLiteral("RdBtnHoy"), QStringLiteral("[F5] &Hoy"), TEleccionFechas::Hoy);
    RdBtnMesActual =
        radio(QStringLiteral("RdBtnMesActual"), QStringLiteral("[F6] &Mes Actual"), TEleccionFechas::MesActual);
    RdBtnAnoActual =
        radio(QStringLiteral("RdBtnAnoActual"), QStringLiteral("[F7] &Año Actual"), TEleccionFechas::AnioActual);
    RdBtnUlt6Meses =
        radio(QStringLiteral("RdBtnUlt6Meses"), QStringLiteral("[F8] &Ult.6 Meses"), TEleccionFechas::Ult6Meses);
    RdBtnUlt12Meses =
        radio(QStringLiteral("RdBtnUlt12Meses"), QStringLiteral("[F9] &Ult.12 Meses"), TEleccionFechas::Ult12Meses);
    RdBtnSinPeriodo =
        radio(QStringLiteral("RdBtnSinPeriodo"), QStringLiteral("[F12] Sin Período"), TEleccionFechas::SinPeriodo);

    auto* grid = new QGridLayout();
    LblMes = new QLabel(QStringLiteral("Mes :"), this);
    LblAno = new QLabel(QStringLiteral("Año :"), this);
    LblDesde = new QLabel(QStringLiteral("Desde :"), this);
    LblHasta = new QLabel(QStringLiteral("Hasta :"), this);
    CmbxMes = new QComboBox(this);
    CmbxMes->setObjectName(QStringLiteral("CmbxMes"));
    // NombreDelMes is read from 1 to 12 while the box counts from 0, so March is index 2;
    // MesYAnioDe subtracts the 1 and CambioMes adds it back.
    for (int mes = 1; mes <= 12; ++mes)
        CmbxMes->addItem(NombreDelMes[mes]);
    CmbxAno = new QComboBox(this);
    CmbxAno->setObjectName(QStringLiteral("CmbxAno"));
    CmbxAno->setEditable(true);
    // A year typed by hand is used as text but is not added to the list.
    CmbxAno->setInsertPolicy(QComboBox::NoInsert);
    for (int anio = kAnioPeriodoPrimero; anio <= kAnioPeriodoUltimo; ++anio)
        CmbxAno->addItem(QString::number(anio));
    DTPckFDesde = EditFecha(this, QStringLiteral("DTPckFDesde"));
    DTPckFHasta = EditFecha(this, QStringLiteral("DTPckFHasta"));
    grid->addWidget(LblMes, 0, 0);
    grid->addWidget(CmbxMes, 0, 1);
    grid->addWidget(LblAno, 1, 0);
    grid->addWidget(CmbxAno, 1, 1);
    grid->addWidget(LblDesde, 2, 0);
    grid->addWidget(DTPckFDesde, 2, 1);
    grid->addWidget(LblHasta, 3, 0);
    grid->addWidget(DTPckFHasta, 3, 1);

    auto* fila = new QHBoxLayout();
    fila->addLayout(grid, 1);
    fila->addWidget(grupo);
    cuerpo()->addLayout(fila);

    // Connected only after the boxes are filled: adding the first item already changes the current
    // index, and the handlers use the date edits, which do not exist yet at that point.
    connect(CmbxMes, &QComboBox::currentIndexChanged, this, &TFrmFechasDesdeHasta::CambioMes);
    connect(CmbxAno, &QComboBox::currentTextChanged, this, &TFrmFechasDesdeHasta::CambioAnio);
    setTabOrder(DTPckFDesde, DTPckFHasta);
}

void TFrmFechasDesdeHasta::PoneRango(const TRangoFechas& rango)
{
    DTPckFDesde->setDate(ToQDate(rango.Desde));
    DTPckFHasta->setDate(ToQDate(rango.Hasta));
}

// Without m_silencio, setting the boxes would run CambioMes and CambioAnio, and these would
// overwrite the range just shown with that of a month or a year.
void TFrmFechasDesdeHasta::MesYAnioDe(TDateTime fecha)
{
    m_silencio = true;
    CmbxMes->setCurrentIndex(GetMonthInt(fecha) - 1);
    CmbxAno->setEditText(QString::number(GetYearInt(fecha)));
    m_silencio = false;
}

// Dates that are not the no-period range leave the radio buttons as they are. ActivaObj comes last
// because it reads RdBtnSinPeriodo.
void TFrmFechasDesdeHasta::PoneFechas(TDateTime desde, TDateTime hasta)
{
    const bool sinPeriodo = EsSinPeriodo(desde, hasta);
    PoneRango({desde, hasta});
    MesYAnioDe(desde);
    if (sinPeriodo)
        RdBtnSinPeriodo->setChecked(true);
    ActivaObj();
}

// Function keys arrive here without any button having been clicked, so the matching one is checked
// first; Accion then relies on that state when it calls ActivaObj.
void TFrmFechasDesdeHasta::Elige(TEleccionFechas eleccion)
{
    for (auto it = m_elecciones.cbegin(); it != m_elecciones.cend(); ++it)
        if (it.value() == eleccion)
            it.key()->setChecked(true);
    Accion(eleccion);
}

void TFrmFechasDesdeHasta::Accion(TEleccionFechas eleccion)
{
    // "Sin Período" leaves the edits as they are; the range is given on return.
    // The month and year boxes follow: they never show another month than
    // the range's.
    if (eleccion != TEleccionFechas::SinPeriodo) {
        const TRangoFechas rango = RangoDeEleccion(eleccion, AhoraServidor());
        PoneRango(rango);
        // The boxes take the from-date, so for a range that crosses into another year they show
        // the year in which it begins.
        MesYAnioDe(rango.Desde);
    }
    ActivaObj();
}

bool TFrmFechasDesdeHasta::SinPeriodo() const { return RdBtnSinPeriodo->isChecked(); }

TDateTime TFrmFechasDesdeHasta::Desde() const { return ToTDateTime(DTPckFDesde->date()); }

TDateTime TFrmFechasDesdeHasta::Hasta() const { return ToTDateTime(DTPckFHasta->date()); }

void TFrmFechasDesdeHasta::CambioMes(int index)
{
    // An index below 0 means that no month is selected, and index + 1 would not be a month.
    if (m_silencio || index < 0 || CmbxMes->currentText().isEmpty())
        return;
    // The from-date on show goes along as the reference for the new range. The checked quick
    // choice is not cleared, which does no harm to the result: on acceptance the dates are read
    // from the edits.
    PoneRango(RangoDelMes(index + 1, Desde()));
}

// Runs at each keystroke in the editable box as well as on a choice from the list.
void TFrmFechasDesdeHasta::CambioAnio(const QString& texto)
{
    if (m_silencio || texto.trimmed().isEmpty())
        return;
    // While a year is being typed its first digits are no year yet: only a
    // whole number the date edits can show moves the dates.
    int anio = 0;
    if (!AnioEscritoValido(texto, anio))
        return;
    PoneRango(RangoDelAnio(anio, Desde()));
}

// Must run after every change of the radio buttons made by code, since the enabled state is
// derived from RdBtnSinPeriodo and stored nowhere else.
void TFrmFechasDesdeHasta::ActivaObj()
{
    const bool activa = !SinPeriodo();
    for (QWidget* w : std::initializer_list<QWidget*>{CmbxMes, CmbxAno, DTPckFDesde, DTPckFHasta, LblMes, LblAno,
                                                      LblDesde, LblHasta})
        w->setEnabled(activa);
}

bool TFrmFechasDesdeHasta::Aceptable()
{
    // With no period the dates are disabled and not used: nothing to check.
    if (SinPeriodo())
        return true;
    int anio = 0;
    // CambioAnio ignores text that is no valid year and leaves the dates on the former range.
    // Checking the box again here prevents accepting dates that do not belong to what the box
    // shows.
    if (!AnioEscritoValido(CmbxAno->currentText(), anio)) {
        MsjError(QStringLiteral("El año ingresado es Incorrecto."));
        CmbxAno->setFocus();
        return false;
    }
    // Equal dates pass, since a range of a single day is valid. Both values come from date edits
    // without a time, so only the days are compared.
    if (Hasta() < Desde()) {
        MsjError(QStringLiteral("La fecha \"Desde\" no puede ser superior a la fecha \"Hasta\"."));
        DTPckFDesde->setFocus();
        return false;
    }
    return true;
}

bool TFrmFechasDesdeHasta::TeclaDialogo(QKeyEvent* key)
{
    // Only the keypad flag is tolerated: F5 together with Shift, Ctrl or Alt is not taken as a
    // quick choice and returns false, as does any key not listed below.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_F5: Elige(TEleccionFechas::Hoy); return true;
    case Qt::Key_F6: Elige(TEleccionFechas::MesActual); return true;
    case Qt::Key_F7: Elige(TEleccionFechas::AnioActual); return true;
    case Qt::Key_F8: Elige(TEleccionFechas::Ult6Meses); return true;
    case Qt::Key_F9: Elige(TEleccionFechas::Ult12Meses); return true;
    case Qt::Key_F12: Elige(TEleccionFechas::SinPeriodo); return true;
    default: return false;
    }
}

quint8 PrendeFrmFechasDesdeHasta(const QString& Titulo, TDateTime& FDesde, TDateTime& FHasta)
{
    const EnterModeScope enterOn(true);
    return PrendeModal<TFrmFechasDesdeHasta>(
        nullptr,
        [&](TFrmFechasDesdeHasta& frm) {
            // Empty dates start on the server's current month, the month the
            // boxes show; the caller's variables change only when the user
            // accepts.
            TDateTime desde = FDesde;
            TDateTime hasta = FHasta;
            // The from-date is settled first because an empty to-date is derived from it. If the
            // server says 14/05/2024 and both are empty, the dialog opens on 01/05/2024 to
            // 31/05/2024. With only a to-date of 20/03/2024 the start becomes 01/03/2024; with
            // only a from-date of 10/02/2024 the end becomes 29/02/2024.
            if (FechaVacia(desde) || FechaVacia(hasta)) {
                const TDateTime ahora = DateOf(AhoraServidor());
                if (FechaVacia(desde))
                    desde = FechaVacia(hasta) ? PrimerDiaDelMes(ahora) : PrimerDiaDelMes(hasta);
                if (FechaVacia(hasta))
                    hasta = UltimoDiaDelMes(desde);
            }
            frm.PoneFechas(desde, hasta);
            if (!Titulo.isEmpty())
                frm.setWindowTitle(Titulo);
            frm.DTPckFDesde->setFocus();
        },
        [&](TFrmFechasDesdeHasta& frm, int r) {
            if (r == mrOk) {
                // The disabled edits still hold earlier dates, so the fixed limits are returned
                // instead. Passing those limits in again makes PoneFechas select the same option.
                if (frm.SinPeriodo()) {
                    FDesde = SinPeriodoDesde();
                    FHasta = SinPeriodoHasta();
                } else {
                    FDesde = frm.Desde();
                    FHasta = frm.Hasta();
                }
            }
            return quint8(r);
        });
}

} // namespace trv
