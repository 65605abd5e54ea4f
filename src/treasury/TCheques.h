#pragma once
// The cheque record: one row of Cheques, received from a customer, drawn on
// one of the company's own accounts, or electronic.
#include "core/text/Fechas.h"
#include "core/text/FixedText.h"

#include <QtGlobal>

namespace trv {

// The cheque's own voucher type: its numerator gives the internal numbers
// and it is the type of a cheque's line in current accounts.
inline constexpr quint8 TipoCompCheque = 96;
// Class of the company's own cheques (vxtables.Clases_Cheques).
inline constexpr quint8 ClaseChequePropio = 1;

struct TRCheque {
    qint32 IdCheque = 0;
    qint64 IdEntidad = 0;
    quint8 IdSucursal = 0;
    qint32 IdPtoVta = 0; // point of sale whose numerator gave NroInterno
    FixedText<4> NroPtoVta;
    FixedText<10> NroInterno;
    FixedText<10> NroCheque; // number printed on the cheque
    qint32 IdEntregadoA = 0; // company it was handed to
    FixedText<10> CodigoEntregadoA;
    FixedText<40> EntregadoA;
    quint8 CompEgresoTipo = 0; // voucher that took it out
    FixedText<4> CompEgresoSuc;
    FixedText<10> CompEgresoNro;
    FixedText<15> ImporteTexto;
    qint32 IdEntidadBancaria = 0; // issuing bank (EntidadesBancarias)
    qint32 IdChequera = 0;        // chequebook of an own cheque
    qint32 IdBancoPropio = 0;     // bank company (class "B") of an own cheque's account
    FixedText<10> CodigoBanco;
    FixedText<40> Banco;
    bool EnCartera = false; // held in portfolio
    TDateTime FechaConciliacion = 0;
    TDateTime FechaRecibido = 0; // own cheque: the date written
    TDateTime FechaEgreso = 0;
    TDateTime FechaDeposito = 0; // collectable from
    qint32 IdRecibidoDe = 0;     // company it came from (own cheque: its bank)
    FixedText<10> CodigoRecibidoDe;
    FixedText<40> RecibidoDe;
    qint32 IdComprobanteIngreso = 0;
    qint32 IdComprobanteEgreso = 0;
    quint8 CompIngresoTipo = 0;
    FixedText<4> CompIngresoSuc;
    FixedText<10> CompIngresoNro;
    double Importe = 0;
    FixedText<40> ConceptoIngreso;
    FixedText<40> ConceptoEgreso;
    FixedText<10> CodigoPostal;   // of the paying bank branch
    FixedText<4> CodigoPtoVtaBco; // bank branch
    FixedText<4> CodigoClearing;
    bool NoALaOrden = false;
    char Divisa = 0;
    double Cotizacion = 0;
    quint8 Clase = 0;
    bool EsPropio = false;
    FixedText<20> FirmanteCUIT1;
    FixedText<40> FirmanteNombre1;
    TDateTime FechaRechazo = 0;
    qint32 IdComprobanteRechazo = 0; // debit note of the rejection
    FixedText<20> ResponsableIngreso;
    FixedText<20> ResponsableEgreso;
    FixedText<20> ResponsableConciliacion;
    bool EsElectronico = false;
    quint8 Estado = 0;
};

// Every field zero or empty.
void VaciarRCheque(TRCheque& Ch);

} // namespace trv
