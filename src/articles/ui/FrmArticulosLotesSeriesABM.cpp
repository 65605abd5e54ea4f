/*
 * Runs one dialog in two modes over a working object with the lots and series of an article. In
 * maintenance mode the user adds, deletes and saves them; in choosing mode the user selects rows
 * and their ids go back to the caller. Preparar has to run before the dialog is shown, since it
 * loads the data and decides which controls appear. Mostrar refills the lots and then calls
 * MostrarSeries, which refills the series of the current lot and the map from grid rows to series.
 * Chosen rows are tracked in the order of choosing, and a refill empties those lists.
 */
#include "articles/ui/FrmArticulosLotesSeriesABM.h"

#include "core/ui/EditFecha.h"

#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Fechas.h"
#include "core/ui/Pantalla.h"
#include "core/ui/PrendeModal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

namespace trv {

namespace {

const QColor kFondoEliminado(0xFF, 0x42, 0x42);

// Starts read-only, with whole rows and single selection; Preparar switches to multiple selection
// in choosing mode.
QTableWidget* Grilla(QWidget* parent, const char* nombre, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), parent);
    g->setObjectName(QLatin1String(nombre));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// The row must already exist, so callers set the row count first. Each call puts in new items,
// which the table owns and which replace the old ones, so the red of a deleted row does not stay
// behind after a refill.
void PonerFila(QTableWidget* g, int fila, const QStringList& textos, quint8 estado)
{
    for (int c = 0; c < textos.size(); ++c) {
        auto* item = new QTableWidgetItem(textos[c]);
        if (estado == kEstadoLoteEliminado) {
            item->setBackground(kFondoEliminado);
            item->setForeground(Qt::white);
        }
        g->setItem(fila, c, item);
    }
}

QString Disponible(quint8 estado)
{
    return estado == kEstadoLoteDisponible ? QStringLiteral("SI") : QStringLiteral("NO");
}

// The rows chosen in the order chosen: those still selected are kept in
// their order, new ones go last.
void SeguirOrden(QTableWidget* g, QList<int>& orden)
{
    QList<int> ahora;
    for (const QModelIndex& i : g->selectionModel()->selectedRows())
        ahora << i.row();
    // With orden holding 4, 1 and rows 1, 2 and 4 selected now, the first loop keeps 4, 1 and the
    // second adds 2. If row 4 is then deselected, 1, 2 remains.
    QList<int> r;
    for (int f : orden)
        if (ahora.contains(f))
            r << f;
    for (int f : ahora)
        if (!r.contains(f))
            r << f;
    orden = r;
}

} // namespace

TFrmArticulosLotesSeriesABM::TFrmArticulosLotesSeriesABM(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmArticulosLotesSeriesABM"));
    setWindowTitle(QStringLiteral("Módulo de Lotes y Series"));
    LblArticulo = new QLabel(this);
    LblArticulo->setObjectName(QStringLiteral("LblArticulo"));
    cuerpo()->addWidget(LblArticulo);

    auto* altas = new QHBoxLayout;
    PnlAltaLote = new QGroupBox(QStringLiteral("Alta de Lote"), this);
    auto* fl = new QFormLayout(PnlAltaLote);
    EdtLote = new QLineEdit(PnlAltaLote);
    EdtLote->setObjectName(QStringLiteral("EdtLote"));
    EdtLote->setMaxLength(60);
    EdtVence = new TEditFecha(QDate::currentDate(), PnlAltaLote);
    EdtVence->setObjectName(QStringLiteral("EdtVence"));
    EdtUnidades = new QSpinBox(PnlAltaLote);
    EdtUnidades->setObjectName(QStringLiteral("EdtUnidades"));
    EdtUnidades->setRange(0, 65535);
    BtnAgregarLote = new QPushButton(QStringLiteral("Agregar Lote"), PnlAltaLote);
    BtnAgregarLote->setObjectName(QStringLiteral("BtnAgregarLote"));
    fl->addRow(QStringLiteral("Lote :"), EdtLote);
    fl->addRow(QStringLiteral("Vence :"), EdtVence);
    fl->addRow(QStringLiteral("Unidades :"), EdtUnidades);
    fl->addRow(BtnAgregarLote);
    altas->addWidget(PnlAltaLote);

    PnlAltaSerie = new QGroupBox(QStringLiteral("Alta de Serie"), this);
    auto* fs = new QFormLayout(PnlAltaSerie);
    EdtPrefijo = new QLineEdit(PnlAltaSerie);
    EdtPrefijo->setObjectName(QStringLiteral("EdtPrefijo"));
    EdtPrefijo->setMaxLength(40);
    RbRango = new QRadioButton(QStringLiteral("Rango"), PnlAltaSerie);
    RbRango->setObjectName(QStringLiteral("RbRango"));
    RbIndividual = new QRadioButton(QStringLiteral("Individual"), PnlAltaSerie);
    RbIndividual->setObjectName(QStringLiteral("RbIndividual"));
    auto* modos = new QHBoxLayout;
    modos->addWidget(RbRango);
    modos->addWidget(RbIndividual);
    EdtNroInicial = new QSpinBox(PnlAltaSerie);
    EdtNroInicial->setObjectName(QStringLiteral("EdtNroInicial"));
    EdtNroFinal = new QSpinBox(PnlAltaSerie);
    EdtNroFinal->setObjectName(QStringLiteral("EdtNroFinal"));
    for (QSpinBox* s : {EdtNroInicial, EdtNroFinal}) {
        s->setRange(1, 99999999);
        s->setValue(1);
    }
    EdtNumero = new QLineEdit(PnlAltaSerie);
    EdtNumero->setObjectName(QStringLiteral("EdtNumero"));
    EdtNumero->setMaxLength(40);
    BtnGenerarSeries = new QPushButton(QStringLiteral("Generar Series"), PnlAltaSerie);
    BtnGenerarSeries->setObjectName(QStringLiteral("BtnGenerarSeries"));
    fs->addRow(QStringLiteral("Prefijo :"), EdtPrefijo);
    fs->addRow(modos);
    fs->addRow(QStringLiteral("Nro. Inicial :"), EdtNroInicial);
    fs->addRow(QStringLiteral("Nro. Final :"), EdtNroFinal);
    fs->addRow(QStringLiteral("Número :"), EdtNumero);
    fs->addRow(BtnGenerarSeries);
    altas->addWidget(PnlAltaSerie);
    cuerpo()->addLayout(altas);

    auto* listas = new QHBoxLayout;
    auto* colLotes = new QVBoxLayout;
    GrdLotes = Grilla(this, "GrdLotes",
                      {QStringLiteral("Id_Lote"), QStringLiteral("Lote"), QStringLiteral("Vto."),
                       QStringLiteral("Disp"), QStringLiteral("Estado")});
    BtnEliminaLote = new QPushButton(QStringLiteral("&Elimina"), this);
    BtnEliminaLote->setObjectName(QStringLiteral("BtnEliminaLote"));
    colLotes->addWidget(GrdLotes, 1);
    colLotes->addWidget(BtnEliminaLote);
    auto* colSeries = new QVBoxLayout;
    GrdSeries = Grilla(
        this, "GrdSeries",
        {QStringLiteral("Id_LoteSerie"), QStringLiteral("Series"), QStringLiteral("Disp."), QStringLiteral("Estado")});
    BtnEliminaSerie = new QPushButton(QStringLiteral("&Elimina"), this);
    BtnEliminaSerie->setObjectName(QStringLiteral("BtnEliminaSerie"));
    ChkSeleccionarTodos = new QCheckBox(QStringLiteral("Seleccionar todos"), this);
    ChkSeleccionarTodos->setObjectName(QStringLiteral("ChkSeleccionarTodos"));
    colSeries->addWidget(GrdSeries, 1);
    colSeries->addWidget(BtnEliminaSerie);
    colSeries->addWidget(ChkSeleccionarTodos);
    listas->addLayout(colLotes, 1);
    listas->addLayout(colSeries, 1);
    cuerpo()->addLayout(listas, 1);

    BtnGuardar = new QPushButton(QStringLiteral("&Guardar"), this);
    BtnGuardar->setObjectName(QStringLiteral("BtnGuardar"));
    BtnABM = new QPushButton(QStringLiteral("&ABM"), this);
    BtnABM->setObjectName(QStringLiteral("BtnABM"));
    botones()->insertWidget(0, BtnGuardar);
    botones()->insertWidget(1, BtnABM);

    // Checked before the signal is connected, so modo has to be called once by hand at the end of
    // the constructor.
    RbRango->setChecked(true);
    const auto modo = [this] {
        const bool rango = RbRango->isChecked();
        EdtNroInicial->setVisible(rango);
        EdtNroFinal->setVisible(rango);
        EdtNumero->setVisible(!rango);
    };
    // The two radio buttons share a parent and exclude each other, so a click on either one
    // toggles RbRango and a single connection is enough.
    connect(RbRango, &QRadioButton::toggled, this, modo);
    // The final number depends on both the initial number and the units, so a change in either one
    // sets its range again.
    connect(EdtNroInicial, &QSpinBox::valueChanged, this, [this] { ActualizarRangoFinal(); });
    connect(EdtUnidades, &QSpinBox::valueChanged, this, [this] { ActualizarRangoFinal(); });
    connect(BtnAgregarLote, &QPushButton::clicked, this, [this] { RunGuarded([this] { AgregarLote(); }); });
    connect(BtnGenerarSeries, &QPushButton::clicked, this, [this] { RunGuarded([this] { GenerarSeries(); }); });
    connect(BtnEliminaLote, &QPushButton::clicked, this, [this] { RunGuarded([this] { EliminaLote(); }); });
    connect(BtnEliminaSerie, &QPushButton::clicked, this, [this] { RunGuarded([this] { EliminaSerie(); }); });
    connect(BtnGuardar, &QPushButton::clicked, this, [this] { RunGuarded([this] { Guardar(); }); });
    connect(BtnABM, &QPushButton::clicked, this, [this] { RunGuarded([this] { AbrirABM(); }); });
    // Moving between columns of the same lot must not refill the series, because a refill drops
    // the series already chosen.
    connect(GrdLotes, &QTableWidget::currentCellChanged, this, [this](int f, int, int pf, int) {
        if (f != pf)
            MostrarSeries();
    });
    connect(GrdLotes, &QTableWidget::itemSelectionChanged, this, [this] { SeguirOrden(GrdLotes, m_lotesElegidos); });
    connect(GrdSeries, &QTableWidget::itemSelectionChanged, this, [this] { SeleccionCambiada(); });
    // clicked answers only to the user, not to setChecked. Selecting all rows runs
    // SeleccionCambiada, which may clear them again when they are more than the units allow.
    connect(ChkSeleccionarTodos, &QCheckBox::clicked, this, [this](bool todos) {
        if (todos)
            GrdSeries->selectAll();
        else
            GrdSeries->clearSelection();
        GrdSeries->setFocus();
    });
    modo();
}

bool TFrmArticulosLotesSeriesABM::Preparar(qint32 IdArt, qint32 IdEmpProv, int Unidades, const TSetOfByte& SoEstados,
                                           bool ModoAlta, bool PermiteABM)
{
    // On false the controls are left as the constructor made them, and the entry routines then
    // return 0.
    if (!m_trabajo.Preparar(IdArt, IdEmpProv, SoEstados, ModoAlta))
        return false;
    m_unidades = Unidades;
    m_permiteABM = PermiteABM;
    const TRArticulo& a = m_trabajo.Articulo();
    LblArticulo->setText(a.Codigo.str() + QStringLiteral(" - ") + a.Descripcion.str());
    PnlAltaLote->setVisible(ModoAlta && a.UsaLotes);
    PnlAltaSerie->setVisible(ModoAlta && a.UsaSeries);
    GrdLotes->setVisible(a.UsaLotes);
    BtnEliminaLote->setVisible(ModoAlta && a.UsaLotes);
    GrdSeries->setVisible(a.UsaSeries);
    BtnEliminaSerie->setVisible(ModoAlta && a.UsaSeries);
    // Column 3 of the lots and column 2 of the series hold the SI/NO availability, which is shown
    // only in choosing mode.
    GrdLotes->setColumnHidden(3, ModoAlta);
    GrdSeries->setColumnHidden(2, ModoAlta);
    if (!ModoAlta) {
        // In this mode each click adds or removes a row without the Ctrl key.
        GrdLotes->setSelectionMode(QAbstractItemView::MultiSelection);
        GrdSeries->setSelectionMode(QAbstractItemView::MultiSelection);
    }
    BtnGuardar->setVisible(ModoAlta);
    BtnABM->setVisible(!ModoAlta && PermiteABM);
    ChkSeleccionarTodos->setVisible(!ModoAlta);
    // Maintenance has no accept button: saving goes through BtnGuardar or the question on leaving.
    cxBtnAceptar->setVisible(!ModoAlta);
    cxBtnAceptar->setText(QStringLiteral("&Aceptar [F2]"));
    cxBtnCancelar->setText(ModoAlta ? QStringLiteral("Salir") : QStringLiteral("&Cancelar"));
    // Kept inside the range of the box: 70000 becomes 65535 and -5 becomes 0. m_unidades keeps the
    // number as given, and the selection limit uses that one.
    EdtUnidades->setValue(qBound(0, Unidades, 65535));
    Mostrar();
    return true;
}

// Mostrar fills one row for each lot in the same order, so a grid row is also the index into
// Lotes(). The test against the current size gives -1 for a row whose lot has gone.
int TFrmArticulosLotesSeriesABM::LoteActual() const
{
    const int f = GrdLotes->currentRow();
    return f >= 0 && f < int(m_trabajo.Lotes().size()) ? f : -1;
}

void TFrmArticulosLotesSeriesABM::Mostrar()
{
    // Remembered before the refill so the user stays on the same row. If the last of 3 lots was
    // removed, row 2 no longer fits the 2 that are left, LoteActual gives -1 and row 0 is used.
    const int actual = LoteActual();
    const auto& lotes = m_trabajo.Lotes();
    {
        // Silences the grid while it is filled; otherwise a change of current row would call
        // MostrarSeries on half-filled rows. It is called once at the end instead.
        const QSignalBlocker bloqueo(GrdLotes);
        GrdLotes->setRowCount(int(lotes.size()));
        for (int i = 0; i < int(lotes.size()); ++i) {
            const TRLote& l = lotes[size_t(i)].L;
            PonerFila(GrdLotes, i,
                      {l.IdLote ? QString::number(l.IdLote) : QString(), l.Lote.str(),
                       l.FechaVto ? ToQDate(l.FechaVto).toString(QStringLiteral("dd/MM/yy")) : QString(),
                       Disponible(l.Estado), QString::number(l.Estado)},
                      l.Estado);
        }
        if (!lotes.empty())
            GrdLotes->setCurrentCell(actual >= 0 && actual < int(lotes.size()) ? actual : 0, 1,
                                     QItemSelectionModel::NoUpdate);
    }
    m_lotesElegidos.clear();
    BtnGuardar->setEnabled(m_trabajo.HayCambios());
    MostrarSeries();
}

void TFrmArticulosLotesSeriesABM::MostrarSeries()
{
    const int lote = LoteActual();
    // For an article with lots this takes the series of the current lot by its IdLoteTmp, or none
    // without a current lot; otherwise it takes those under lot 0. Each entry is an index into
    // Series(): with 3, 7 in the list, grid row 1 shows series 7.
    m_filasSeries =
        m_trabajo.UsaLotes()
            ? (lote >= 0 ? m_trabajo.SeriesDeLote(m_trabajo.Lotes()[size_t(lote)].IdLoteTmp) : std::vector<int>{})
            : m_trabajo.SeriesDeLote(0);
    // With signals off, SeleccionCambiada does not run during the refill, so m_seriesElegidas is
    // emptied by hand at the end. Moving to another lot therefore drops the series chosen in the
    // previous one.
    const QSignalBlocker bloqueo(GrdSeries);
    GrdSeries->clearSelection();
    GrdSeries->setRowCount(int(m_filasSeries.size()));
    for (int i = 0; i < int(m_filasSeries.size()); ++i) {
        const TRLoteSerie& s = m_trabajo.Series()[size_t(m_filasSeries[size_t(i)])].S;
        PonerFila(GrdSeries, i,
                  {s.IdLoteSerie ? QString::number(s.IdLoteSerie) : QString(), s.NroSerie.str(), Disponible(s.Estado),
                   QString::number(s.Estado)},
                  s.Estado);
    }
    m_seriesElegidas.clear();
}

// Turns grid rows into indexes of Series(), keeping the order of choosing: rows 1, 0 over a map of
// 3, 7 give 7, 3. Rows outside the map are skipped.
QList<int> TFrmArticulosLotesSeriesABM::SeriesElegidasEnModelo() const
{
    QList<int> r;
    for (int f : m_seriesElegidas)
        if (f >= 0 && f < int(m_filasSeries.size()))
            r << m_filasSeries[size_t(f)];
    return r;
}

void TFrmArticulosLotesSeriesABM::ActualizarRangoFinal()
{
    // Initial number 100 and 5 units give 104, so the final number may be 104 or 105, and setRange
    // pulls the present value into that range. With 1 and 0 units the result is 0, which qMax
    // raises to 1.
    const int desde = EdtNroInicial->value() + EdtUnidades->value() - 1;
    EdtNroFinal->setRange(qMax(1, desde), qMax(1, desde + 1));
}

void TFrmArticulosLotesSeriesABM::SeleccionCambiada()
{
    SeguirOrden(GrdSeries, m_seriesElegidas);
    // An empty text means the number chosen is within the units. Otherwise the whole selection is
    // dropped, not just the last row.
    const QString exceso = TLotesSeriesTrabajo::ExcesoDeUnidades(int(m_seriesElegidas.size()), m_unidades);
    if (!exceso.isEmpty()) {
        // clearSelection would call this method again through the selection signal.
        const QSignalBlocker bloqueo(GrdSeries);
        GrdSeries->clearSelection();
        m_seriesElegidas.clear();
        MsjInfo(exceso);
    }
}

void TFrmArticulosLotesSeriesABM::AgregarLote()
{
    TResultadoPantalla r;
    // The expiry date is passed as midnight, so the stored value carries no time of day.
    const int fila = m_trabajo.AgregarLote(EdtLote->text(), ToTDateTime(QDateTime(EdtVence->date(), QTime(0, 0))),
                                           EdtUnidades->value(), r);
    Mostrar();
    // Mostrar went back to the earlier row; this moves to the row AgregarLote returned. Signals
    // are on here, so a change of row also refills the series. A negative row leaves things as
    // they are.
    if (fila >= 0)
        GrdLotes->setCurrentCell(fila, 1, QItemSelectionModel::NoUpdate);
    MostrarMensajes(r);
}

void TFrmArticulosLotesSeriesABM::GenerarSeries()
{
    TResultadoPantalla r;
    int lote = LoteActual();
    m_trabajo.GenerarSeries(lote, EdtLote->text(), EdtPrefijo->text(), RbRango->isChecked(), EdtNroInicial->value(),
                            EdtNroFinal->value(), EdtNumero->text(), r);
    Mostrar();
    if (lote >= 0)
        GrdLotes->setCurrentCell(lote, 1, QItemSelectionModel::NoUpdate);
    MostrarMensajes(r);
    // The message is recognised by how its text begins, so rewording it in the working object
    // would stop the focus from moving to the lot field.
    if (!r.Mensajes.isEmpty() && r.Mensajes.first().Texto.startsWith(QStringLiteral("Debe asignar")))
        EdtLote->setFocus();
}

void TFrmArticulosLotesSeriesABM::EliminaLote()
{
    // Refills only when EliminarLote reports true, so a selection survives otherwise. Without a
    // current lot it is given -1.
    if (m_trabajo.EliminarLote(LoteActual(), PreguntasAlUsuario()))
        Mostrar();
}

void TFrmArticulosLotesSeriesABM::EliminaSerie()
{
    const int f = GrdSeries->currentRow();
    if (f < 0 || f >= int(m_filasSeries.size()))
        return;
    // The grid row has to go through m_filasSeries first, because the grid holds only the series
    // of one lot while EliminarSerie works on the whole list.
    if (m_trabajo.EliminarSerie(m_filasSeries[size_t(f)], PreguntasAlUsuario()))
        Mostrar();
}

void TFrmArticulosLotesSeriesABM::Guardar()
{
    PasoYRefresco([this] { m_trabajo.Guardar(); }, [this] { Mostrar(); });
}

void TFrmArticulosLotesSeriesABM::AbrirABM()
{
    // Opens a second window of this same class in maintenance mode, with a working object of its
    // own, so what it saves is not seen here until the reload.
    PrendeFrmArticulosLotesSeriesABM(m_trabajo.Articulo().IdArticulo, 0, m_unidades);
    // The maintenance window may have saved before it closed: read again.
    m_trabajo.Recargar();
    Mostrar();
}

bool TFrmArticulosLotesSeriesABM::Aceptable()
{
    // In maintenance mode accepting follows the same rule as leaving, with the question about
    // unsaved changes.
    if (m_trabajo.ModoAlta())
        return PuedeCerrar();
    const QString error = m_trabajo.ErrorAlAceptar(!m_lotesElegidos.isEmpty(), !m_seriesElegidas.isEmpty());
    // The focus goes to the lots when the text contains "Lote", with that capital, and to the
    // series otherwise, so the choice depends on the wording of the error.
    if (!error.isEmpty()) {
        MsjError(error);
        (error.contains(QStringLiteral("Lote")) ? GrdLotes : GrdSeries)->setFocus();
        return false;
    }
    return true;
}

// Tells the caller whether it may close the window itself. No gives true and cancelling gives
// false. Yes gives false as well, because after a good save this method has already ended the
// dialog with mrOk, and a reject() on top would replace that result.
bool TFrmArticulosLotesSeriesABM::PuedeCerrar()
{
    if (!m_trabajo.ModoAlta() || !m_trabajo.HayCambios())
        return true;
    const int r =
        CustomMsgDlg(windowTitle(), QStringLiteral("Desea guardar los cambios hechos?"), TMsgDlgType::mtConfirmation,
                     {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo, TMsgDlgBtn::mbCancel}, {});
    if (r == mrYes) {
        // Set only after Guardar returns, so an error thrown while saving leaves it false and the
        // window stays open with its changes.
        bool hecho = false;
        RunGuarded([this, &hecho] {
            Guardar();
            hecho = true;
        });
        if (hecho) {
            // Set before done(), so closing does not ask the question a second time.
            m_cerrando = true;
            done(mrOk);
        }
        return false;
    }
    return r == mrNo;
}

void TFrmArticulosLotesSeriesABM::reject()
{
    if (m_cerrando || PuedeCerrar())
        TFrmDlgBase::reject();
}

void TFrmArticulosLotesSeriesABM::closeEvent(QCloseEvent* e)
{
    // A result other than 0 means the dialog was already accepted, so the close goes through
    // without a question.
    if (m_cerrando || result() != 0 || PuedeCerrar()) {
        TFrmDlgBase::closeEvent(e);
        return;
    }
    e->ignore();
}

quint8 PrendeFrmArticulosLotesSeriesMuestra(qint32 IdArt, qint32 IdEmpProv, int Unidades, const TSetOfByte& SoEstados,
                                            bool PermiteABM, QString& WhInIdLoteSelected,
                                            QString& WhInIdLoteSerieSelected)
{
    bool mostrado = true;
    const quint8 r = PrendeModal<TFrmArticulosLotesSeriesABM>(
        nullptr,
        [&](TFrmArticulosLotesSeriesABM& f) {
            mostrado = f.Preparar(IdArt, IdEmpProv, Unidades, SoEstados, false, PermiteABM);
            // With no lots and no series there is nothing to choose, and the user is told so. When
            // maintenance is allowed the window opens even when empty, since lots can be added
            // from there.
            if (mostrado && f.Trabajo().Lotes().empty() && f.Trabajo().Series().empty() && !PermiteABM) {
                MsjInfo(QStringLiteral("El artículo no posee lotes ni series."));
                mostrado = false;
            }
            return mostrado;
        },
        [&](TFrmArticulosLotesSeriesABM& f, int modal) {
            if (!mostrado)
                return quint8(0);
            // The ids are appended, so whatever the caller already had in the two strings stays in
            // front. On any other result the strings are not touched.
            if (modal == mrOk) {
                WhInIdLoteSelected += f.Trabajo().IdsLotes(f.LotesElegidos());
                WhInIdLoteSerieSelected += f.Trabajo().IdsSeries(f.SeriesElegidasEnModelo());
            }
            return quint8(modal);
        });
    return r;
}

quint8 PrendeFrmArticulosLotesSeriesABM(qint32 IdArt, qint32 IdEmpProv, double CantUnidades)
{
    bool mostrado = true;
    return PrendeModal<TFrmArticulosLotesSeriesABM>(
        nullptr,
        [&](TFrmArticulosLotesSeriesABM& f) {
            // The cast drops the fraction, so 2.7 units count as 2. Maintenance passes no states
            // to filter by and does not offer the button that would open a further maintenance
            // window.
            mostrado = f.Preparar(IdArt, IdEmpProv, int(CantUnidades), {}, true, false);
            return mostrado;
        },
        [&](TFrmArticulosLotesSeriesABM&, int modal) { return mostrado ? quint8(modal) : quint8(0); });
}

} // namespace trv
