# The maker's contact lines, shown by the about dialog: build settings, compiled into
# src/design through a generated header. The values here are placeholders; a release build sets
# its own (cmake -DVORNEL_MAKER_EMAIL=...).
set(VORNEL_MAKER_COMPANY "Example Company" CACHE STRING "The maker's company name")
set(VORNEL_MAKER_STREET "1 Example Street" CACHE STRING "The maker's street address")
set(VORNEL_MAKER_TOWN "00000 Example Town, Country" CACHE STRING
    "The maker's postal code, town and country")
set(VORNEL_MAKER_PHONE_FAX "Tel. +00 000 000 000 - Fax +00 000 000 001" CACHE STRING
    "The maker's telephone and fax numbers")
set(VORNEL_MAKER_EMAIL "contact@example.org" CACHE STRING
    "The maker's e-mail address, also the target of the about dialog's mail link")

# Gives `target` (which compiles src/design) the generated design/maker_settings.inc.
function(vornel_maker_settings target)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/generated)
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../src/design/maker_settings.inc.in
                 ${generated}/design/maker_settings.inc @ONLY)
  target_include_directories(${target} PRIVATE ${generated})
endfunction()
