#pragma once
// The file card of one company: its master data and, when its auxiliary row
// holds them, its personal and employment data, on one banded report page.
#include "core/data/DataCursor.h"
#include "core/reports/ReportePaginas.h"

#include <QString>

namespace trv {

// Situations of the employment data, as the additional-data tab stores them.
inline const QString kSituacionDependencia = QStringLiteral("Bajo relación de dependecia");
inline const QString kSituacionAutonomo = QStringLiteral("Autónomo");

class TFichaEmpresa {
public:
    TFichaEmpresa();
    TFichaEmpresa(const TFichaEmpresa&) = delete;
    TFichaEmpresa& operator=(const TFichaEmpresa&) = delete;

    // Reads the company and its auxiliary row and lays the card out; false
    // (nothing to show) for id 0 or a company that does not exist. With
    // ImprimeFirmaYAclaracion the signature band closes the card once.
    bool Preparar(qint32 IdEmp, bool ImprimeFirmaYAclaracion);

    // The bands the rules choose for the company read.
    bool ImprimeDatosPersonales() const;
    bool ImprimeSituacionLaboral() const;
    bool ImprimeDatosLaborales() const;
    bool ImprimeDatosAutonomo() const;

    ReporteQr QR;
    DataCursor MyQEmpresa;
    DataCursor MyQEmpAux;

private:
    QString Aux(const char* campo) const;
    bool m_firma = false;
};

} // namespace trv
