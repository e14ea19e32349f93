# Read by cpack for each generator. Each .deb has a summary of its own, the first line of its
# description: CPack would put the project's summary before each.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")
endif()
