#pragma once

#include "script/definition/TemplateParameter.h"
#include "script/tools/XmlTextWriter.h"

namespace qo::script {

// Writes a "templateparameter" element as ParseDefinitionText reads it. A required parameter loses its
// default value, and a store parameter always reads back as required.
void TemplateParameterToXml(const TemplateParameter& parameter, XmlTextWriter& writer);

}  // namespace qo::script
