# find_package(Ombrix): the imported target Ombrix::ombrix, libombrix with <ombrix.h>.
include("${CMAKE_CURRENT_LIST_DIR}/OmbrixTargets.cmake")
