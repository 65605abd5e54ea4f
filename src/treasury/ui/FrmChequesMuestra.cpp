/*
 * Lists the cheques returned by a prepared query and lets the user choose one or several. Each
 * opening function builds its query object, has Cargar fill the window from it, and on acceptance
 * turns the choice into a cheque record or a text of ids. Filas keeps the rows in the same order
 * as the grid, so a grid row number is used directly as an index into it. An empty result makes
 * Cargar return false, and the opening functions then show a message and return 0.
 */
#include "treasury/ui/FrmChequesMuestra.h"

#include "core/text/Formatos.h"
#include "core/messages/AppMessage.h"
#include "core/messages/Mensajes.h"
#include "core/text/Decimal.h"
#include "core/text/ImporteExacto.h"
#include "core/ui/PrendeModal.h"
#include "treasury/Cheques.h"
#include "treasury/RelojTesoreria.h"
#include "treasury/ui/FrmChequesABM.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace trv {

namespace {

// Same rule as in the detail window for a date of 0, but with a two-digit year: 5 March 2024 gives
// 05/03/24.
QString Fecha(TDateTime f) { return f == 0 ? QString() : ToQDateTime(f).date().toString(QStringLiteral("dd/MM/yy")); }

// The whole fixed array is copied, zeros included, so the list has 255 entries however few ids the
// caller filled in.
QList<qint32> Lista(const std::array<qint32, 255>& a) { return QList<qint32>(a.begin(), a.end()); }

} // namespace

TFrmChequesMuestra::TFrmChequesMuestra(QWidget* parent) : TFrmDlgBase(parent)
{
    setObjectName(QStringLiteral("FrmChequesMuestra"));
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Nro.Interno"), this));
    EdtNroInterno = new QLineEdit(this);
    EdtNroInterno->setObjectName(QStringLiteral("EdtNroInterno"));
    // Accepts up to ten digits and also an empty text, so the field can be cleared. The validator
    // belongs to the line edit and is deleted with it.
    EdtNroInterno->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), EdtNroInterno));
    busca->addWidget(EdtNroInterno);
    busca->addStretch();
    cuerpo()->addLayout(busca);

    // The column order is shared with the list of texts built in Cargar, and some columns are
    // hidden by number, so a new column means changing all these places together.
    Grilla = new QTableWidget(0, 12, this);
    Grilla->setObjectName(QStringLiteral("cxGrdCheques"));
    Grilla->setHorizontalHeaderLabels(
        {QStringLiteral("N.Interno"), QStringLiteral("N.Cheque"), QStringLiteral("Recibido de"),
         QStringLiteral("F.Deposito"), QStringLiteral("Banco"), QStringLiteral("F.Recibido"), QStringLiteral("N.Ord"),
         QStringLiteral("En Cartera"), QStringLiteral("E-Cheque"), QStringLiteral("Importe"), QStringLiteral("Estado"),
         QStringLiteral("Id_Cheque")});
    Grilla->setColumnHidden(10, true);
    Grilla->setColumnHidden(11, true);
    Grilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grilla->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected even when a single cheque is wanted; Aceptable is what refuses
    // the extra ones.
    Grilla->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grilla->verticalHeader()->hide();
    Grilla->horizontalHeader()->setStretchLastSection(true);
    cuerpo()->addWidget(Grilla, 1);

    PnlTotales = new QWidget(this);
    auto* t = new QHBoxLayout(PnlTotales);
    LblEnCartera = new QLabel(PnlTotales);
    LblADepoHoy = new QLabel(PnlTotales);
    LblTotalSeleccionado = new QLabel(PnlTotales);
    t->addWidget(LblEnCartera);
    t->addWidget(LblADepoHoy);
    t->addStretch();
    t->addWidget(LblTotalSeleccionado);
    cuerpo()->addWidget(PnlTotales);

    connect(Grilla, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { VerDetalle(fila); });
    connect(Grilla, &QTableWidget::itemSelectionChanged, this, [this] { CambioSeleccion(); });
    // textEdited fires only for what the user types, so setting the text from code would not start
    // a search.
    connect(EdtNroInterno, &QLineEdit::textEdited, this, [this](const QString& t) { Buscar(t); });
    resize(900, 480);
}

// Fills the window from the query and returns false when there are no rows, in which case the
// opening functions do not go on to offer a choice. The query object also decides the title, the
// selection mode, the totals panel and the F.Recibido column.
bool TFrmChequesMuestra::Cargar(const TConsultaChequesMuestra& c)
{
    setWindowTitle(c.Titulo);
    EsMultiSel = c.EsMultiSel;
    FiltraEnCartera = c.FiltraEnCartera;
    PnlTotales->setVisible(c.MuestraTotales);
    Grilla->setColumnHidden(5, !c.MuestraFechaRecibido);
    Filas = LeerChequesMuestra(c.Sql);
    // The time is taken once so that the totals and the row colours are judged against the same
    // moment.
    const TDateTime ahora = ToTDateTime(HoraServidorTesoreria());
    // Totals are computed only for the in-portfolio query; otherwise they are reset, so figures
    // from an earlier load do not remain.
    Totales = FiltraEnCartera ? TotalesChequesMuestra(Filas, ahora) : TTotalesChequesMuestra{};
    LblEnCartera->setText(QStringLiteral("En Cartera : %1  %2")
                              .arg(Totales.EnCarteraCant)
                              .arg(QStringLiteral("$ ") + TextoImporte(Totales.EnCarteraImporteTotal)));
    LblADepoHoy->setText(QStringLiteral("A Depositar hoy : %1  %2")
                             .arg(Totales.ADepoHoyCant)
                             .arg(QStringLiteral("$ ") + TextoImporte(Totales.ADepoHoyImporteTotal)));
    Grilla->setRowCount(int(Filas.size()));
    // Row i shows Filas[i]. Sorting the grid by itself would break this link, and the detail, the
    // total and the returned ids would then belong to other cheques.
    for (int i = 0; i < Filas.size(); ++i) {
        const TFilaChequeMuestra& f = Filas[i];
        const QStringList v{f.NroInterno,
                            f.NroCheque,
                            f.RecibidoDe,
                            Fecha(f.FechaDeposito),
                            f.CodigoBanco,
                            Fecha(f.FechaRecibido),
                            f.NoALaOrdenSTR,
                            f.EnCarteraSTR,
                            f.EsElectronicoSTR,
                            FormatFloat(QStringLiteral(",0.00"), f.Importe),
                            QString::number(f.Estado),
                            QString::number(f.IdCheque)};
        const TColorFilaCheque color = ColorFilaCheque(f, ahora);
        for (int c2 = 0; c2 < v.size(); ++c2) {
            auto* item = new QTableWidgetItem(v[c2]);
            if (color == TColorFilaCheque::Naranja) {
                item->setBackground(QColor(255, 184, 113));
                item->setForeground(Qt::white);
            } else if (color == TColorFilaCheque::Negro) {
                item->setBackground(Qt::black);
                item->setForeground(Qt::white);
            }
            Grilla->setItem(i, c2, item);
        }
    }
    if (!Filas.isEmpty())
        Grilla->setCurrentCell(0, 0);
    // Called directly because an empty list selects nothing and so sends no selection signal; the
    // total label would be left without its text.
    CambioSeleccion();
    return !Filas.isEmpty();
}

// If the cheque is not in the list, the current row stays where Cargar left it, on the first one.
void TFrmChequesMuestra::PosicionarEn(qint32 IdCheque)
{
    for (int i = 0; i < Filas.size(); ++i)
        if (Filas[i].IdCheque == IdCheque) {
            Grilla->setCurrentCell(i, 0);
            return;
        }
}

QList<qint32> TFrmChequesMuestra::IdsSeleccionados() const
{
    QList<qint32> ids;
    // selectedRows gives one index per selected row, not one per cell, so no id is repeated. Qt
    // does not promise them in row order.
    for (const QModelIndex& i : Grilla->selectionModel()->selectedRows())
        if (i.row() >= 0 && i.row() < Filas.size())
            ids << Filas[i.row()].IdCheque;
    return ids;
}

// Uses the current row, not the selection, and gives 0 when there is none.
qint32 TFrmChequesMuestra::IdActual() const
{
    const int r = Grilla->currentRow();
    return r >= 0 && r < Filas.size() ? Filas[r].IdCheque : 0;
}

void TFrmChequesMuestra::VerDetalle(int fila)
{
    if (fila < 0 || fila >= Filas.size())
        return;
    TRCheque ch;
    // The id is what the detail window searches by; the internal number is there for its message
    // in case the cheque is no longer found.
    ch.IdCheque = Filas[fila].IdCheque;
    ch.NroInterno = Filas[fila].NroInterno;
    PrendeFrmChequesABM(true, ch);
}

// Stops the dialog from closing with several rows selected when the caller expects one cheque,
// since IdActual could return only one of them.
bool TFrmChequesMuestra::Aceptable()
{
    if (!EsMultiSel && Grilla->selectionModel()->selectedRows().size() > 1) {
        MsjError(QStringLiteral("No puede seleccionar mas de un cheque."));
        return false;
    }
    return true;
}

void TFrmChequesMuestra::CambioSeleccion()
{
    // The amounts go through SumaExacta because adding plain doubles gathers small errors: 0.1 +
    // 0.2 already gives 0.30000000000000004.
    SumaExacta s;
    for (const QModelIndex& i : Grilla->selectionModel()->selectedRows())
        if (i.row() >= 0 && i.row() < Filas.size())
            s.Sumar(Filas[i.row()].Importe);
    LblTotalSeleccionado->setText(QStringLiteral("Total Seleccionado : ") +
                                  FormatFloat(QStringLiteral(",0.00"), s.Real()));
}

// Moves to the first row whose internal number begins with the typed text. Typing 12 stops at 120
// if that row comes before 12; typing on narrows it down.
void TFrmChequesMuestra::Buscar(const QString& texto)
{
    // Every text starts with an empty one, so without this check clearing the field would jump to
    // the first row.
    if (texto.isEmpty())
        return;
    for (int i = 0; i < Filas.size(); ++i)
        if (Filas[i].NroInterno.trimmed().startsWith(texto)) {
            Grilla->setCurrentCell(i, 0);
            return;
        }
}

quint8 PrendeFrmChequesMuestra(bool FiltraEnCartera, bool FiltraXFechaRecibido, bool FiltraXFechaDeposito,
                               bool FiltraXEmpresa, bool FiltraXEntregadosDeTerceros, const TREmpresa& E,
                               TDateTime FDesde, TDateTime FHasta, TRCheque& Ch)
{
    const TConsultaChequesMuestra c =
        ConsultaChequesMuestra(FiltraEnCartera, FiltraXFechaRecibido, FiltraXFechaDeposito, FiltraXEmpresa,
                               FiltraXEntregadosDeTerceros, E, FDesde, FHasta);
    return PrendeModal<TFrmChequesMuestra>(
        nullptr,
        [&](TFrmChequesMuestra& f) {
            if (!f.Cargar(c)) {
                MsgQuerySinResultado(0);
                return false;
            }
            // A cheque already held by the caller is made the current one, so accepting without
            // moving returns it again.
            if (Ch.IdCheque != 0)
                f.PosicionarEn(Ch.IdCheque);
            return true;
        },
        [&](TFrmChequesMuestra& f, int r) -> quint8 {
            if (f.Filas.isEmpty())
                return 0;
            // The grid holds only some of the data, so the full record is read by id on
            // acceptance. After a cancel Ch keeps its earlier content.
            if (r == mrOk)
                GetRCheque(f.IdActual(), Ch);
            return quint8(r);
        });
}

quint8 PrendeFrmChequesMuestraEnCarteraMultiSel(const std::array<qint32, 255>& ArrNotIds, QString& WhereIdIN)
{
    // Cleared before anything else so that a cancel or an empty list cannot leave ids from an
    // earlier call.
    WhereIdIN.clear();
    const TConsultaChequesMuestra c = ConsultaChequesEnCarteraMultiSel(Lista(ArrNotIds));
    return PrendeModal<TFrmChequesMuestra>(
        nullptr,
        [&](TFrmChequesMuestra& f) {
            if (!f.Cargar(c)) {
                MsjInfo(c.MensajeVacio);
                return false;
            }
            return true;
        },
        [&](TFrmChequesMuestra& f, int r) -> quint8 {
            if (f.Filas.isEmpty())
                return 0;
            // Here the whole selection is returned, not just the current row, as ids joined by
            // commas.
            if (r == mrOk)
                WhereIdIN = IdsSeparadosPorComa(f.IdsSeleccionados());
            return quint8(r);
        });
}

// Ch is output only: unlike PrendeFrmChequesMuestra, it is not used to place the cursor, and it is
// written only on acceptance.
quint8 PrendeFrmChequesMuestraRechazados(bool Recibidos, const TREmpresa& E, const std::array<qint32, 255>& ArrNotIds,
                                         TRCheque& Ch)
{
    const TConsultaChequesMuestra c = ConsultaChequesRechazados(Recibidos, E, Lista(ArrNotIds));
    return PrendeModal<TFrmChequesMuestra>(
        nullptr,
        [&](TFrmChequesMuestra& f) {
            if (!f.Cargar(c)) {
                // The text for an empty result comes with the query object, so it can suit the
                // kind of list requested.
                MsjInfo(c.MensajeVacio);
                return false;
            }
            return true;
        },
        [&](TFrmChequesMuestra& f, int r) -> quint8 {
            if (f.Filas.isEmpty())
                return 0;
            if (r == mrOk)
                GetRCheque(f.IdActual(), Ch);
            return quint8(r);
        });
}

} // namespace trv
