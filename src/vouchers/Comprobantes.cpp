/*
 * Classifies voucher types by number and translates a type into a letter, a sales type, an agency
 * code or a name. One object holds all the type sets; DefinirComprobantesAUtilizar builds a fresh
 * one locally and assigns it over the old, and the global set names are references into that
 * object, so they follow each rebuild. Code that tests a set therefore needs that call to have run
 * first. The letter and purchase-to-sales functions do not read the sets, while the name and
 * agency-code queries answer with an empty value when the voucher data module is absent.
 */
#include "vouchers/Comprobantes.h"

#include "core/data/Consulta.h"
#include "core/data/DataCursor.h"
#include "core/data/DataModule.h"
#include "vouchers/IniSwitches.h"

#include <QSqlQuery>

namespace trv {

namespace {
TDtModComprobantes g_dtModComprobantes;
}

// Set from the start, so the null tests in the functions below pass in normal running. The object
// has static lifetime and must not be deleted through this pointer.
TDtModComprobantes* DtModComprobantes = &g_dtModComprobantes;

// ---------------------------------------------------------------------------
// The type sets

namespace {
// The object in force. Written only here, always whole: by
// DefinirComprobantesAUtilizar and VaciarSetOfTipoComprobantes.
TTiposComprobante g_tiposComprobante;
} // namespace

// The reference is to the object in force, not a snapshot: a caller that keeps it sees other
// contents after the next rebuild. Copy the object where one set of answers must last.
const TTiposComprobante& TiposComprobante() { return g_tiposComprobante; }

// Assigns an empty object over the one in force, so the references below stay valid and simply
// read as empty. Until the sets are built again, every contains() test on them answers false.
void VaciarSetOfTipoComprobantes() { g_tiposComprobante = TTiposComprobante{}; }

// These names are aliases, not copies: each is bound once to a member of g_tiposComprobante and
// can never be pointed elsewhere. A new set needs a member in TTiposComprobante, an alias here and
// a line in DefinirComprobantesAUtilizar; without the last it stays empty.
const SetOfTipoComprobante& TodosLosComprobantes = g_tiposComprobante.TodosLosComprobantes;
const SetOfTipoComprobante& ComprobantesDeVenta = g_tiposComprobante.ComprobantesDeVenta;
const SetOfTipoComprobante& ComprobantesDeCompra = g_tiposComprobante.ComprobantesDeCompra;
const SetOfTipoComprobante& FacturasDeVenta = g_tiposComprobante.FacturasDeVenta;
const SetOfTipoComprobante& FacturasDeCompra = g_tiposComprobante.FacturasDeCompra;
const SetOfTipoComprobante& NotasDeCredito = g_tiposComprobante.NotasDeCredito;
const SetOfTipoComprobante& NotasDeDebito = g_tiposComprobante.NotasDeDebito;
const SetOfTipoComprobante& NotasDeCreditoCompra = g_tiposComprobante.NotasDeCreditoCompra;
const SetOfTipoComprobante& NotasDeDebitoCompra = g_tiposComprobante.NotasDeDebitoCompra;
const SetOfTipoComprobante& Remitos = g_tiposComprobante.Remitos;
const SetOfTipoComprobante& Recibos = g_tiposComprobante.Recibos;
const SetOfTipoComprobante& ComprobantesExportacion = g_tiposComprobante.ComprobantesExportacion;
const SetOfTipoComprobante& ComprobantesFactCredito = g_tiposComprobante.ComprobantesFactCredito;
const SetOfTipoComprobante& ComprobantesFactCreditoCompra = g_tiposComprobante.ComprobantesFactCreditoCompra;
const SetOfTipoComprobante& ComprobantesFactCreditoEndosada = g_tiposComprobante.ComprobantesFactCreditoEndosada;
const SetOfTipoComprobante& RecibosFactura = g_tiposComprobante.RecibosFactura;
const SetOfTipoComprobante& RecibosFacturaCompra = g_tiposComprobante.RecibosFacturaCompra;
const SetOfTipoComprobante& ComprobantesInternos = g_tiposComprobante.ComprobantesInternos;
const SetOfTipoComprobante& ComprobantesBancarios = g_tiposComprobante.ComprobantesBancarios;
const SetOfTipoComprobante& CamposHabilitadosFactura = g_tiposComprobante.CamposHabilitadosFactura;
const SetOfTipoComprobante& ComprobantesConArticulos = g_tiposComprobante.ComprobantesConArticulos;
const SetOfTipoComprobante& ComprobantesConStock = g_tiposComprobante.ComprobantesConStock;
const SetOfTipoComprobante& ComprobantesIncStock = g_tiposComprobante.ComprobantesIncStock;
const SetOfTipoComprobante& ComprobantesDecStock = g_tiposComprobante.ComprobantesDecStock;
const SetOfTipoComprobante& ComprobantesFiscales = g_tiposComprobante.ComprobantesFiscales;
const SetOfTipoComprobante& ComprobantesDeRetencion = g_tiposComprobante.ComprobantesDeRetencion;
const SetOfTipoComprobante& ComprobantesDeRetencionPagos = g_tiposComprobante.ComprobantesDeRetencionPagos;
const SetOfTipoComprobante& ComprobantesCobros = g_tiposComprobante.ComprobantesCobros;
const SetOfTipoComprobante& ComprobantesPagos = g_tiposComprobante.ComprobantesPagos;
const SetOfTipoComprobante& ComprobantesUsados = g_tiposComprobante.ComprobantesUsados;
const SetOfTipoComprobante& ComprobantesUsadosEmitidos = g_tiposComprobante.ComprobantesUsadosEmitidos;
const SetOfTipoComprobante& ComprobantesUsadosRecibidos = g_tiposComprobante.ComprobantesUsadosRecibidos;
const SetOfTipoComprobante& ComprobantesDeCaja = g_tiposComprobante.ComprobantesDeCaja;
const SetOfTipoComprobante& ComprobantesDeFinanciacion = g_tiposComprobante.ComprobantesDeFinanciacion;
const SetOfTipoComprobante& CierresDeCajaFiscal = g_tiposComprobante.CierresDeCajaFiscal;
const SetOfTipoComprobante& ComprobantesElectronicos = g_tiposComprobante.ComprobantesElectronicos;
const SetOfTipoComprobante& ComprobantesElectronicosExportacion =
    g_tiposComprobante.ComprobantesElectronicosExportacion;
const SetOfTipoComprobante& ComprobantesDeImportacion = g_tiposComprobante.ComprobantesDeImportacion;
const SetOfTipoComprobante& ComprobantesImprimibles = g_tiposComprobante.ComprobantesImprimibles;
const SetOfTipoComprobante& ComprobantesConTablaDeCalculo = g_tiposComprobante.ComprobantesConTablaDeCalculo;
const SetOfTipoComprobante& Presupuestos = g_tiposComprobante.Presupuestos;
const SetOfTipoComprobante& ComprobantesCtaCte = g_tiposComprobante.ComprobantesCtaCte;
const SetOfTipoComprobante& Comisiones = g_tiposComprobante.Comisiones;
const SetOfTipoComprobante& ComprobantesMovimientoStock = g_tiposComprobante.ComprobantesMovimientoStock;
const SetOfTipoComprobante& ComprobantesConSaldo = g_tiposComprobante.ComprobantesConSaldo;
const SetOfTipoComprobante& ComprobantesConConformacion = g_tiposComprobante.ComprobantesConConformacion;
const SetOfTipoComprobante& ComprobantesModeloA = g_tiposComprobante.ComprobantesModeloA;
const SetOfTipoComprobante& ComprobantesModeloB = g_tiposComprobante.ComprobantesModeloB;
const SetOfTipoComprobante& ComprobantesModeloC = g_tiposComprobante.ComprobantesModeloC;
const SetOfTipoComprobante& ComprobantesModeloE = g_tiposComprobante.ComprobantesModeloE;
const SetOfTipoComprobante& ComprobantesModeloM = g_tiposComprobante.ComprobantesModeloM;
const SetOfTipoComprobante& ComprobantesDeVentaModeloA = g_tiposComprobante.ComprobantesDeVentaModeloA;
const SetOfTipoComprobante& ComprobantesDeVentaModeloB = g_tiposComprobante.ComprobantesDeVentaModeloB;
const SetOfTipoComprobante& ComprobantesDeVentaModeloC = g_tiposComprobante.ComprobantesDeVentaModeloC;
const SetOfTipoComprobante& ComprobantesDeVentaModeloE = g_tiposComprobante.ComprobantesDeVentaModeloE;
const SetOfTipoComprobante& ComprobantesDeVentaModeloM = g_tiposComprobante.ComprobantesDeVentaModeloM;
const SetOfTipoComprobante& ComprobantesDeCompraModeloA = g_tiposComprobante.ComprobantesDeCompraModeloA;
const SetOfTipoComprobante& ComprobantesDeCompraModeloB = g_tiposComprobante.ComprobantesDeCompraModeloB;
const SetOfTipoComprobante& ComprobantesDeCompraModeloC = g_tiposComprobante.ComprobantesDeCompraModeloC;
const SetOfTipoComprobante& ComprobantesDeCompraModeloE = g_tiposComprobante.ComprobantesDeCompraModeloE;
const SetOfTipoComprobante& ComprobantesDeCompraModeloM = g_tiposComprobante.ComprobantesDeCompraModeloM;
const SetOfTipoComprobante& ComprobantesACobrar = g_tiposComprobante.ComprobantesACobrar;
const SetOfTipoComprobante& ComprobantesAPagar = g_tiposComprobante.ComprobantesAPagar;
const SetOfTipoComprobante& ComprobantesSinNumerador = g_tiposComprobante.ComprobantesSinNumerador;
const SetOfTipoComprobante& ComprobantesCertifSicore = g_tiposComprobante.ComprobantesCertifSicore;

// Works in dependency order. The sets are values, so a sum copies what its operands hold at that
// moment; moving a sum above one of its operands would silently leave those types out. The answers
// of EsEmpresaDeServiciosPublicos, EsQXR and EsSuperuser are taken during the call and stay fixed
// in the result, so a change in one of them shows only after calling this again.
void DefinirComprobantesAUtilizar(quint8 IdCondIVA)
{
    Q_UNUSED(IdCondIVA); // no variant by VAT condition exists

    // Built whole, from empty sets, then put in force at once.
    TTiposComprobante t;

    // 1. Sales invoices first: the public-utility types added here reach
    //    every set built from them below.
    t.FacturasDeVenta = {2, Rango{12, 14}, 44, 86, 87, 123, Rango{201, 203}, Rango{206, 208}, Rango{211, 213}};
    // Once included here, 214 goes on to ComprobantesDeVenta, ComprobantesDecStock,
    // ComprobantesConSaldo and ComprobantesACobrar with no further code. The table in
    // GetModeloComprobante knows 214 and 215 whatever this test answers.
    if (EsEmpresaDeServiciosPublicos()) {
        t.FacturasDeVenta.include(214);
        t.FacturasDeVenta.include(215);
    }

    // 2. The sets given by their own lists.
    t.FacturasDeCompra = {Rango{26, 28}, 47, 51, 53, 88, 89, 117};
    // 203, 208 and 213 are in FacturasDeVenta as well, and 202, 207 and 212 are both there and in
    // NotasDeDebito. Membership of the invoice set alone does not make a type a plain invoice;
    // code that needs one must also rule out the notes.
    t.NotasDeCredito = {Rango{18, 20}, 46, 125, 203, 208, 213};
    t.NotasDeDebito = {Rango{15, 17}, 45, 124, 202, 207, 212};
    t.NotasDeCreditoCompra = {Rango{34, 36}, 50, 119};
    t.NotasDeDebitoCompra = {Rango{31, 33}, 49};
    t.Remitos = {25, 54, 114};
    t.Recibos = {4, 24, 29, 30, 42, 48, 90};
    t.ComprobantesExportacion = {Rango{44, 46}, 48};
    t.ComprobantesFactCredito = {74};
    t.ComprobantesFactCreditoCompra = {75};
    t.ComprobantesFactCreditoEndosada = {76};
    t.RecibosFactura = {Rango{62, 64}};
    t.RecibosFacturaCompra = {Rango{70, 72}};
    t.ComprobantesBancarios = {55, 56, 104, 106, 107, 127};
    t.ComprobantesFiscales = {79, 80};
    t.ComprobantesDeRetencion = {52, 91, 92, 103};
    t.ComprobantesDeRetencionPagos = {100, 105, 115, 116};
    t.ComprobantesPagos = {5};
    t.ComprobantesDeCaja = {101, 108, 109};
    t.ComprobantesDeFinanciacion = {39, 40, 57};
    t.CierresDeCajaFiscal = {79, 80, 101};
    t.ComprobantesElectronicos = {Rango{12, 20}, Rango{123, 125}, Rango{201, 203}, Rango{206, 208}, Rango{211, 213}};
    t.ComprobantesElectronicosExportacion = {Rango{44, 46}};
    t.ComprobantesDeImportacion = {53, 81};
    t.Presupuestos = {6, 10, 22, 95};
    t.ComprobantesCtaCte = {111, 112};
    t.Comisiones = {113};
    t.ComprobantesMovimientoStock = {11, 84, 85, 122};
    // The letter lists stand apart from the table in GetModeloComprobante: 201 has model 1 there
    // and is in none of the letter sets, while 66 is in this one and has model 0 there. A new type
    // with a letter has to be considered in both places.
    t.ComprobantesModeloA = {12, 15, 18, 24, 26, 31, 34, 62, 66, 69, 70, 86, 88};
    t.ComprobantesModeloB = {13, 16, 19, 27, 29, 32, 35, 63, 67, 71, 87, 89};
    t.ComprobantesModeloC = {14, 17, 20, 28, 30, 33, 36, 64, 68, 72};
    t.ComprobantesModeloE = {Rango{44, 50}, 69, 73};
    t.ComprobantesModeloM = {117, 119, Rango{123, 125}};
    // CamposHabilitadosFactura, ComprobantesUsados, ComprobantesUsadosEmitidos,
    // ComprobantesUsadosRecibidos and the letter-M sales and purchase sets
    // stay empty.

    // 3.
    t.ComprobantesInternos = SetOfTipoComprobante{43, 93, 94, 95, 99, 102, 110, 121, 126} +
                             t.ComprobantesMovimientoStock + t.Presupuestos + t.ComprobantesCtaCte + t.Comisiones +
                             t.ComprobantesDeCaja + t.ComprobantesPagos + t.ComprobantesDeFinanciacion;
    t.ComprobantesSinNumerador = {39, 100, Rango{104, 107}};
    t.ComprobantesCertifSicore = {100, 116};

    // 4.
    t.ComprobantesCobros = t.Recibos;

    // 5.
    t.ComprobantesImprimibles =
        (SetOfTipoComprobante{11, 43, 80, 96, 106, 110, 121, 122, 126} + t.ComprobantesDeRetencionPagos +
         t.RecibosFactura + t.ComprobantesPagos + t.ComprobantesCobros + t.Presupuestos + t.Remitos + t.NotasDeDebito +
         t.FacturasDeVenta + t.NotasDeCredito) -
        SetOfTipoComprobante{42, 95, 114};
    // Unlike the printable set just above, nothing is taken out at the end: 42, 95 and 114 come in
    // through Recibos, Presupuestos and Remitos, and stay.
    t.ComprobantesConTablaDeCalculo = SetOfTipoComprobante{5, 106, 110, 126} + t.Recibos + t.NotasDeDebitoCompra +
                                      t.NotasDeCreditoCompra + t.FacturasDeCompra + t.Presupuestos + t.Remitos +
                                      t.NotasDeDebito + t.FacturasDeVenta + t.NotasDeCredito;
    // Has to be complete before ComprobantesConArticulos, ComprobantesConStock, noCompra and
    // ComprobantesACobrar, which add or subtract it.
    t.ComprobantesDeVenta =
        t.ComprobantesFactCredito + t.RecibosFactura + t.NotasDeDebito + t.FacturasDeVenta + t.NotasDeCredito;
    // 75 is written as a number, so a type added to ComprobantesFactCreditoCompra does not reach
    // this set by itself.
    t.ComprobantesDeCompra = SetOfTipoComprobante{3, 38, Rango{65, 69}, 75, 83} + t.ComprobantesDeImportacion +
                             t.NotasDeDebitoCompra + t.FacturasDeCompra + t.NotasDeCreditoCompra;
    // The group sums are broad and the final subtraction settles the direction of single types.
    // Among the delivery notes, 114 stays here and is taken out of the decreasing set below, 25 is
    // the reverse, and 54 is taken out of both.
    t.ComprobantesIncStock = (t.Remitos + t.ComprobantesMovimientoStock + t.ComprobantesDeImportacion +
                              t.NotasDeDebitoCompra + t.FacturasDeCompra + t.NotasDeCredito) -
                             SetOfTipoComprobante{25, 54, 81, 85};
    // Of the stock movements, 85 and 122 remain here, while 11, 84 and 122 remain in the
    // increasing set: 122 is in both, so neither set can be read as the complement of the other.
    t.ComprobantesDecStock = (t.ComprobantesMovimientoStock + t.Presupuestos + t.Remitos + t.NotasDeCreditoCompra +
                              t.FacturasDeVenta + t.NotasDeDebito) -
                             SetOfTipoComprobante{10, 11, 22, 54, 84, 114};
    t.ComprobantesConArticulos = SetOfTipoComprobante{43, 126} + t.NotasDeDebitoCompra + t.NotasDeCreditoCompra +
                                 t.Presupuestos + t.ComprobantesMovimientoStock + t.ComprobantesDeCompra + t.Remitos +
                                 t.NotasDeDebito + t.ComprobantesDeVenta + t.NotasDeCredito;
    // The same groups as ComprobantesConArticulos, but without Presupuestos and without 43 and
    // 126: those list articles and are not counted as stock vouchers here.
    t.ComprobantesConStock = t.NotasDeDebitoCompra + t.NotasDeCreditoCompra + t.ComprobantesMovimientoStock +
                             t.ComprobantesDeCompra + t.Remitos + t.NotasDeDebito + t.ComprobantesDeVenta +
                             t.NotasDeCredito;
    // Built from FacturasDeVenta and not from ComprobantesDeVenta, which keeps 62 to 64 and 74 out
    // of the set.
    t.ComprobantesConSaldo = SetOfTipoComprobante{39, 57, 93} + t.ComprobantesCtaCte + t.ComprobantesDeImportacion +
                             t.NotasDeDebitoCompra + t.NotasDeCreditoCompra + t.FacturasDeCompra + t.Comisiones +
                             t.NotasDeDebito + t.FacturasDeVenta + t.NotasDeCredito;
    t.ComprobantesConConformacion = t.ComprobantesBancarios + t.ComprobantesCobros + t.ComprobantesPagos;

    // 6.
    const SetOfTipoComprobante noVenta = t.Recibos + t.ComprobantesDeCompra + t.RecibosFactura;
    // The sales side of a letter is found by elimination: whatever the letter set holds that is
    // not a receipt, a purchase or an invoice-receipt. A type added to a letter list counts as a
    // sale until one of those groups claims it.
    t.ComprobantesDeVentaModeloA = t.ComprobantesModeloA - noVenta;
    t.ComprobantesDeVentaModeloB = t.ComprobantesModeloB - noVenta;
    t.ComprobantesDeVentaModeloC = t.ComprobantesModeloC - noVenta;
    // Worked through: the letter set holds 44 to 50, 69 and 73. 48 goes as a receipt, 47, 49, 50
    // and 69 go as purchases, and 44, 45, 46 and 73 remain.
    t.ComprobantesDeVentaModeloE = t.ComprobantesModeloE - noVenta;
    // The purchase side is found the same way, by removing sales and the purchase
    // invoice-receipts. From letter A, 12, 15, 18, 62 and 86 go as sales and 70 as an
    // invoice-receipt, leaving 24, 26, 31, 34, 66, 69 and 88.
    const SetOfTipoComprobante noCompra = t.ComprobantesDeVenta + t.RecibosFacturaCompra;
    t.ComprobantesDeCompraModeloA = t.ComprobantesModeloA - noCompra;
    t.ComprobantesDeCompraModeloB = t.ComprobantesModeloB - noCompra;
    t.ComprobantesDeCompraModeloC = t.ComprobantesModeloC - noCompra;
    t.ComprobantesDeCompraModeloE = t.ComprobantesModeloE - noCompra;

    // 7.
    t.ComprobantesACobrar =
        SetOfTipoComprobante{93, 94, 111} + t.ComprobantesDeFinanciacion + (t.ComprobantesDeVenta - t.NotasDeCredito);
    // Type 6 belongs to Presupuestos, which the sum above does not include, so without this line
    // it is not collectable. The subtraction of credit notes there also removes 203, 208 and 213,
    // which had come in through the sales invoices.
    if (EsQXR())
        t.ComprobantesACobrar.include(6);
    // Purchase credit notes lower what is owed, so 34 to 36, 50 and 119 are taken out of the
    // purchases before the sum.
    t.ComprobantesAPagar =
        SetOfTipoComprobante{102, 112} + t.Comisiones + (t.ComprobantesDeCompra - t.NotasDeCreditoCompra);

    // 8.
    t.TodosLosComprobantes =
        t.ComprobantesDecStock + t.ComprobantesIncStock + t.ComprobantesInternos + t.ComprobantesCtaCte +
        t.Presupuestos + t.ComprobantesElectronicosExportacion + t.ComprobantesElectronicos + t.CierresDeCajaFiscal +
        t.ComprobantesUsadosRecibidos + t.ComprobantesUsadosEmitidos + t.ComprobantesDeRetencionPagos +
        t.ComprobantesDeRetencion + t.ComprobantesFiscales + t.ComprobantesConStock + t.ComprobantesConArticulos +
        t.CamposHabilitadosFactura + t.ComprobantesBancarios + t.RecibosFacturaCompra + t.RecibosFactura +
        t.ComprobantesFactCreditoEndosada + t.ComprobantesFactCreditoCompra + t.ComprobantesFactCredito +
        t.ComprobantesExportacion + t.Recibos + t.Remitos + t.NotasDeDebitoCompra + t.NotasDeCreditoCompra +
        t.NotasDeDebito + t.NotasDeCredito + t.ComprobantesDeVenta + t.ComprobantesDeCompra;
    // Only this set is trimmed, and only after the union, because the four types arrive through
    // several operands. They remain in ComprobantesInternos and in their other sets, so a test
    // against those still finds them for an ordinary user.
    if (!EsSuperuser())
        t.TodosLosComprobantes -= SetOfTipoComprobante{39, 40, 43, 57};

    // Assigning the finished object in place keeps the global references valid. An exception
    // anywhere above leaves the previous sets in force untouched.
    g_tiposComprobante = t;
}

// The tables are constants, so the answer does not depend on the type sets having been built. No
// type is in two of them, which makes the order of the tests irrelevant; a type added to two would
// take the lower number. Examples: 25 gives 1, 47 gives 4, 90 gives 6, and 123 gives 0 although
// ComprobantesModeloM contains it.
quint8 GetModeloComprobante(quint8 TipoComp)
{
    static constexpr SetOfTipoComprobante A{12, 15, 18, Rango{24, 26}, 31, 34, 62, 86, Rango{201, 203}, 214};
    static constexpr SetOfTipoComprobante B{13, 16, 19, 27, 29, 32, 35, 63, 87, Rango{206, 208}, 215};
    static constexpr SetOfTipoComprobante C{14, 17, 20, 28, 30, 33, 36, 64, Rango{211, 213}};
    static constexpr SetOfTipoComprobante E{Rango{44, 50}};
    static constexpr SetOfTipoComprobante M{117, 118, 119};
    if (A.contains(TipoComp))
        return 1;
    if (B.contains(TipoComp))
        return 2;
    if (C.contains(TipoComp))
        return 3;
    if (E.contains(TipoComp))
        return 4;
    if (M.contains(TipoComp))
        return 5;
    if (TipoComp == 90)
        return 6;
    return 0;
}

char GetModeloComprobanteChar(quint8 TipoComp)
{
    // Indexed by model number, so the order must follow the numbers GetModeloComprobante returns:
    // 62 has model 1 and gives 'A', 90 has model 6 and gives 'X'.
    static constexpr char letras[] = {'\0', 'A', 'B', 'C', 'E', 'M', 'X'};
    const quint8 m = GetModeloComprobante(TipoComp);
    // The elements are single bytes, so sizeof is their count. A model added without its letter
    // yields the zero character instead of a read past the table.
    return m < sizeof(letras) ? letras[m] : '\0';
}

// The tests run one after another and a later match overwrites an earlier one, so their order is
// part of the rule. A pair that matches none of them gives 0, as does a 0 on either side. The
// numbers are those of GetModeloComprobante.
quint8 Modelo(quint8 de, quint8 a)
{
    quint8 result = 0;
    if (de == 0 || a == 0)
        return result;
    auto in = [](quint8 v, std::initializer_list<quint8> l) { return std::find(l.begin(), l.end(), v) != l.end(); };
    if (de == 2 && in(a, {2, 3, 7, 8})) {
        // ExisteDataModule() is asked first so that DtMod is used only when it exists; without it
        // the answer is model 1.
        const bool emiteM = ExisteDataModule() && DtMod->MyTEntidades.value(QStringLiteral("EmiteFacturaM")).toBool();
        result = emiteM ? 5 : 1;
    }
    if (de == 2 && in(a, {1, 4, 5, 9, 15}))
        result = 2;
    if (in(de, {3, 4, 5, 7, 8, 9, 15}))
        result = 3;
    // Must stay last to win over the rules above: issuer 3 towards receiver 10 is first given 3
    // and ends as 4, while issuer 3 towards receiver 2 keeps 3.
    if (de == 6 || a == 6 || a == 10)
        result = 4;
    return result;
}

// A plain table, with no test that the input is a purchase type: 26 gives 12 and 36 gives 20, but
// 53 comes back as 53. An unchanged result therefore does not prove a sales type. No result is
// itself a key of the table, so applying the function twice does no harm.
quint8 PasarTipoCompraAVenta(quint8 TipoCompra)
{
    switch (TipoCompra) {
    case 26: return 12;
    case 27: return 13;
    case 28: return 14;
    case 31: return 15;
    case 32: return 16;
    case 33: return 17;
    case 34: return 18;
    case 35: return 19;
    case 36: return 20;
    case 47: return 44;
    case 49: return 45;
    case 50: return 46;
    case 51: return 2;
    case 117: return 123;
    case 119: return 125;
    default: return TipoCompra;
    }
}

// Opens the whole table and searches it for the type on the client side. A row whose TipoAFIP is
// NULL also gives 0, so callers cannot tell it from a missing row.
qint16 GetEqTipoCompAFIP(quint16 Tipo)
{
    if (!ExisteDataModule() || !DtModComprobantes)
        return 0;
    DataCursor q(QStringLiteral("SELECT *\nFROM TiposComprobantes"));
    q.open(Conexion().MyConnection);
    qint16 result = 0;
    if (q.locate(QStringLiteral("Tipo"), Tipo))
        result = qint16(q.value(QStringLiteral("TipoAFIP")).toInt());
    q.close();
    return result;
}

bool GetArrayTiposComprobantes(Array1<quint8, 255>& ATipos)
{
    ATipos = Array1<quint8, 255>{};
    if (!DtModComprobantes)
        return false;
    // True with an array of zeros: having no connection is not reported as a failure, unlike the
    // missing voucher data module.
    if (!ExisteDataModule())
        return true;
    QSqlQuery q = Conexion().query(QStringLiteral("SELECT * \nFROM TiposComprobantes"));
    // Entries count from 1, so n is raised before each store: the first row goes to entry 1, and n
    // ends as the number of types read.
    int n = 0;
    // The array holds 255 types: a longer table is not read past it.
    while (n < ATipos.size() && q.next())
        ATipos[++n] = quint8(q.value(QStringLiteral("Tipo")).toUInt());
    return true;
}

// Asks a function stored in the database, for example SELECT GetNombreEstado(3)AS Result;. The
// function name goes into the statement as it is, so it must be a fixed literal, as in the three
// callers below.
static QString NombrePorFuncion(const char* funcion, int valor)
{
    if (!DtModComprobantes)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT %1(%2)AS Result;").arg(QLatin1String(funcion)).arg(valor));
}

// The database function does not always share the name of its caller here: this one calls
// GetNombreComprobante.
QString GetNombreTipoComp(quint16 IdTipoComp) { return NombrePorFuncion("GetNombreComprobante", IdTipoComp); }
QString GetNombreAbrevTipoComp(quint16 IdTipoComp) { return NombrePorFuncion("GetNombreAbrevComprobante", IdTipoComp); }
QString GetNombreEstado(quint8 IdEstado) { return NombrePorFuncion("GetNombreEstado", IdEstado); }

// Reads the name from a table row, not through a stored function, but under the same Result column
// name.
QString GetNombreCondIVA(quint8 CodCondIVA)
{
    if (!DtModComprobantes)
        return QString();
    return Valor<QString>(QStringLiteral("SELECT Nombre AS Result\n"
                                         "FROM vxtables.condicionesivaGes\n"
                                         "WHERE (Tipo = %1)\n"
                                         "LIMIT 1;")
                              .arg(CodCondIVA));
}

// Joins the four values as text and removes every '0': whatever is left means that some value was
// not zero. All zeros leave nothing and give false; an IdComprobante of 10 leaves "1" and gives
// true. The joined text is only tested for being empty, so it needs no separators.
bool EsRCompAsignado(const TRComprobante& C)
{
    QString s = QString::number(C.IdComprobante) + C.NroPtoVta.str() + QString::number(C.TipoComprobante) +
                QString::number(C.IdEmpresa);
    s.remove(QLatin1Char('0'));
    return !s.isEmpty();
}

} // namespace trv
