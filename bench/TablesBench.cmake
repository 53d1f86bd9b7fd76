# Calculating the analysis tables, keeping an active one current, and the
# Excel export of the whole project, each against a bare floor of the same run.
qv_add_benchmark(TablesBench SOURCES ${CMAKE_CURRENT_LIST_DIR}/TablesBench.cpp
  DEPS qv_export qv_tables qv_localisation PkgConfig::XLSXWRITER)
