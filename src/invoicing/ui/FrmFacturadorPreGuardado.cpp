// The window's answers to the questions asked before a new voucher is saved
// and while its payment is booked: each question answered by its dialog.
#include "articles/ui/FrmTiposMovsStockABM.h"
#include "core/data/Consulta.h"
#include "core/ui/InputDlgs.h"
#include "entities/ui/FrmEmpresasLugaresEntregaABM.h"
#include "invoicing/FactTmpDatos.h"
#include "invoicing/ui/FrmCondicionesPagos.h"
#include "invoicing/ui/FrmDlgCompras.h"
#include "invoicing/ui/FrmFactDlgCobroMixto.h"
#include "invoicing/ui/FrmFacturador.h"
#include "invoicing/ui/FrmModoPago.h"
#include "treasury/ui/FrmCobrosPagosConformacion.h"
#include "treasury/ui/FrmCobrosPagosImputarComprobantesImpagos.h"

#include <algorithm>

namespace trv {

namespace {

// A line dialog of at most `largo` characters.
bool LineaDlg(const QString& titulo, QString& texto, int largo)
{
    // The dialog takes the length as a quint8, so it is clamped before the cast: 300 becomes 255,
    // where a bare cast would wrap it to 44, and a negative length becomes 0.
    return PrendeFrmLineaLargoFijo(titulo, texto, quint8(std::clamp(largo, 0, 255)), false) == mrOk;
}

bool FechaDlg(const QString& titulo, TDateTime& fecha) { return PrendeFrmDlgFecha(titulo, fecha) == mrOk; }

} // namespace

// Nothing is asked here: each member is filled with a callback that opens its dialog when the save
// reaches that question. Most return true only on mrOk and hand the value back through their
// reference parameters. Several capture this window, so the returned object must not be used after
// the window is destroyed.
TPreguntasPreGuardado TFrmFacturador::PreguntasPreGuardado()
{
    TPreguntasPreGuardado p;
    p.Pantalla = Preguntas.Pantalla;
    p.TipoMovStock = [](bool IncStock) -> std::optional<quint16> {
        quint16 id = 0;
        // An accepted dialog that leaves id at 0 counts as no answer, just like a cancelled one,
        // so a returned value is never 0.
        if (PrendeFrmTiposMovsStockABM(false, IncStock, id) != mrOk || id == 0)
            return std::nullopt;
        return id;
    };
    p.VerificarCompra = [this](TEditorFacturador& e, TComprobanteTmp& w) { return Servicios.VerificarCompra(e, w); };
    p.PreciosCompra = [](bool& precio, bool& ponderando, bool& venta) {
        return PrendeFrmFactDlgPreciosCompras(precio, ponderando, venta) == mrOk;
    };
    p.Dni = [](int& dni) { return PrendeFrmIntDlg(kTituloDNI, dni) == mrOk; };
    p.Periodo = [](const QString& titulo, QString& periodo) { return LineaDlg(titulo, periodo, kLargoConcepto); };
    p.Nota = [](const QString& titulo, QString& nota) { return PrendeFrmNotaDlg(titulo, false, nota) == mrOk; };
    // Assigned directly because here the caller passes the maximum length along with the title;
    // Periodo and CondicionPagoTexto fix theirs in a lambda.
    p.OrdenCompra = LineaDlg;
    p.Bultos = [](int& bultos) { return PrendeFrmIntDlg(kTituloBultos, bultos) == mrOk; };
    p.CondicionPagoTexto = [](const QString& titulo, QString& texto) {
        return LineaDlg(titulo, texto, kLargoCondPago);
    };
    p.CondicionPago = [](const TSetOfByte& tipos, quint16& cond, quint16& tipo) {
        // The dialog works on a signed qint16 by reference, so the type goes through a local copy.
        // It is written back only after mrOk, and a cancel leaves tipo as it was.
        qint16 t = qint16(tipo);
        if (PrendeFrmCondicionesPagosField(tipos, cond, t) != mrOk)
            return false;
        tipo = quint16(t);
        return true;
    };
    p.CobroMixto = [this](double total, double& recargo, double& efectivo) {
        // The type is read from the work voucher's row when the question is asked, not from the
        // header held in f.
        const quint8 tipo = Valor<quint8>(QStringLiteral("SELECT Tipo FROM Tmp_Comprobante WHERE (Id_TmpComp = ") +
                                          N(ed.IdCompTmp()) + QStringLiteral(")"));
        return PrendeFrmFactDlgCobroMixto(ed, tipo, total, recargo, efectivo) == mrOk;
    };
    p.Vuelto = [](qint32 IdEmp, const QString& divisa, bool superior, double& aImputar, double& recibido) {
        return PrendeFrmDlgVuelto(IdEmp, divisa, superior, aImputar, recibido) == mrOk;
    };
    p.CambiarPtoVta = [this](quint16 IdPtoVta) {
        // The header as the questions left it, then the move.
        CargarComprobanteTmp(ed.IdCompTmp(), f);
        CambiarPtoVta(IdPtoVta);
        // The header tells whether the move took place: if 3 was asked for and f.Cab still holds
        // 1, the answer is false.
        return f.Cab.IdPtoVta == IdPtoVta;
    };
    p.FechaEntregaMax = FechaDlg;
    p.FechaVence = FechaDlg;
    p.NroPedido = LineaDlg;
    p.NroRemito = LineaDlg;
    p.NroPresup = LineaDlg;
    p.LugarEntrega = [](const TREmpresa& E, TRLugarEntrega& lugar) {
        return PrendeFrmEmpresasLugaresEntregaABM(true, E, lugar);
    };
    return p;
}

TPreguntasGuardado TFrmFacturador::PreguntasGuardado()
{
    TPreguntasGuardado p;
    p.Pantalla = Preguntas.Pantalla;
    p.Cobro = PreguntasCobroPagoAlUsuario();
    // Assigning through the base reference replaces only the screen questions and keeps the
    // collection answers set just above. It must come second, or that whole assignment would
    // overwrite it.
    static_cast<TPreguntasPantalla&>(p.Cobro) = Preguntas.Pantalla;
    p.ModoPago = [](const TSetOfByte& modos) { return PrendeFrmModoPago(modos); };
    p.Imputar = PrendeFrmCobrosPagosImputarComprobantesImpagos;
    // The origin is fixed to the invoice editor here; A goes by reference, so the caller sees what
    // the window changes in it.
    p.Conformacion = [](TOperCobranza oper, TAComprobantesImpagos& A, const TREmpresa& E, char divisa, double importe) {
        return PrendeFrmCobrosPagosConformacion(oper, TOrigenImputacion::TOIFacturador, A, 0, E, divisa, importe);
    };
    // Cash and the current account's balance are saved at once, without the
    // composition window.
    p.AutoEnEfectivo = PrendeFrmCobrosPagosConformacionAutoEnEfectivo;
    p.AutoSaldoCtaCte = PrendeFrmCobrosPagosConformacionAutoSaldoCtaCte;
    return p;
}

} // namespace trv
