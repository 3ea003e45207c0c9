# Application manifests of the Windows deliverables.
#
# Both ask for requireAdministrator. UI access (uiAccess="true") lets a program
# drive windows of higher integrity, but Windows refuses to start a program that
# asks for it unless it is signed and installed in a secure folder (Program
# Files): so it is off unless a signed, installed build turns it on.
include_guard(GLOBAL)

option(OLVANE_UI_ACCESS "Ask for UI access in the manifests (only for signed builds installed under Program Files)" OFF)
if(OLVANE_UI_ACCESS)
    set(OLVANE_UI_ACCESS_VALUE true)
else()
    set(OLVANE_UI_ACCESS_VALUE false)
endif()
set(OLVANE_VERSION_QUAD "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(OLVANE_MANIFEST_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/olvane.manifest.in)

# Writes the manifest of one deliverable from the shared template.
#   olvane_manifest(<output file> <assembly name> <description>)
function(olvane_manifest output name description)
    set(OLVANE_MANIFEST_NAME "${name}")
    set(OLVANE_MANIFEST_DESCRIPTION "${description}")
    configure_file(${OLVANE_MANIFEST_TEMPLATE} ${output} @ONLY)
endfunction()
