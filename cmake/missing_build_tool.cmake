# Stands in for a build tool that was not found when the tree was
# configured, so that only the steps needing it fail, and say why.
#   cmake -DTOOL=<program> -DPACKAGE=<Debian package> -P missing_build_tool.cmake [args...]
message(FATAL_ERROR "${TOOL} is needed for this step and was not found: install the Debian "
                    "package ${PACKAGE} and configure the tree again.")
