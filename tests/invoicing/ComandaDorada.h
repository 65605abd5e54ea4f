#pragma once
// A grill's kitchen ticket written by hand from the 40-column layout: the
// business centred, date and time, the number filled to 8, the customer,
// three lines (a description cut to 20, a 3-character code that shifts its
// line left, an amount of 150000,00 that takes a column from its
// description), the total, a payment short of it (change 0,00), the thanks
// line and nine feed lines. Decimal comma (es_AR); "ó" is byte F3.
#include "invoicing/Comandera.h"

#include <QByteArray>

namespace trv::test {

inline TDatosComanda DatosComandaParrilla()
{
    TDatosComanda d;
    d.NombreFantasia = QStringLiteral("PARRILLA DON JULIO");
    d.DireccionSucursal = QStringLiteral("Av. Colón 1234");
    d.TelefonoSucursal = QStringLiteral("0351-4223344");
    d.FechaHora = EncodeDate(2026, 11, 20) + EncodeTime(21, 5, 0);
    d.Numero = QStringLiteral("1532");
    d.EmpresaNombre = QStringLiteral("CONSUMIDOR FINAL");
    d.CodEmpresa = QStringLiteral("1");
    d.Direccion = QStringLiteral("Mesa 4");
    d.TotalFinal = 170601.5;
    d.EfectivoRecibido = 170000;
    d.Lineas = {{QStringLiteral("BIFE01"), QStringLiteral("Bife de chorizo con guarnición"), 2, 8500},
                {QStringLiteral("AGU"), QStringLiteral("Agua mineral"), 3, 1200.5},
                {QStringLiteral("VINO1"), QStringLiteral("Vino Malbec reserva"), 1, 150000}};
    return d;
}

// One ticket of DatosComandaParrilla, every line ended by CR LF.
inline QByteArray ComandaParrillaDorada()
{
    const char* const lineas[] = {
        "           PARRILLA DON JULIO",
        "             Av. Col\xf3n 1234",
        "              0351-4223344",
        "",
        "Fecha : 20/11/26 Hora : 21:05",
        "Nro.  : 00001532",
        "========================================",
        " Cli. : CONSUMIDOR FINAL (1)",
        " Tel. : ",
        " Dir. : Mesa 4",
        "========================================",
        " Cod.  Descripcion         Cant. Importe",
        "========================================",
        "BIFE0 Bife de chorizo con   2,0017000,00",
        "AGU Agua mineral          3,00 3601,50",
        "VINO1 Vino Malbec reserva  1,00150000,00",
        "========================================",
        "                      TOTAL :  170601,50",
        "========================================",
        " PAGA CON : 170000,00 VUELTO :      0,00",
        "",
        "      *** GRACIAS POR TU COMPRA ***     ",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
        "",
    };
    QByteArray r;
    for (const char* l : lineas)
        r += QByteArray(l) + "\r\n";
    return r;
}

} // namespace trv::test
