# The update publication's files, made at build time and never committed: the demo installer, a
# small Windows program built with mingw-w64, signed by osslsigncode with a code-signing
# certificate of the demo cloud's own authority (sign_publication.cmake), a copy tampered with
# after signing and one signed by another publisher (for the program's tests). The demo cloud
# publishes the signed one; without the tools it publishes an unsigned placeholder instead.
find_program(DEMO_MINGW_GCC x86_64-w64-mingw32-gcc)
find_program(DEMO_OPENSSL openssl)
find_program(DEMO_OSSLSIGNCODE osslsigncode)
find_package(Python3 COMPONENTS Interpreter)

set(DEMO_PUBLICATION_DIR ${CMAKE_CURRENT_BINARY_DIR}/publication)
if(DEMO_MINGW_GCC AND DEMO_OPENSSL AND DEMO_OSSLSIGNCODE AND Python3_Interpreter_FOUND)
  set(here ${CMAKE_CURRENT_LIST_DIR})
  set(unsigned ${CMAKE_CURRENT_BINARY_DIR}/publication-build/demo_installer.exe)
  add_custom_command(
    OUTPUT ${unsigned}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/publication-build
    COMMAND ${DEMO_MINGW_GCC} -municode -mwindows -Os -s -static -o ${unsigned} ${here}/demo_installer.c
    DEPENDS ${here}/demo_installer.c
    VERBATIM)
  set(signed_files ${DEMO_PUBLICATION_DIR}/ZentrovaDashboardSetup.exe ${DEMO_PUBLICATION_DIR}/tampered.exe
                   ${DEMO_PUBLICATION_DIR}/other-publisher.exe ${DEMO_PUBLICATION_DIR}/code-signing-ca.pem)
  add_custom_command(
    OUTPUT ${signed_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${DEMO_PUBLICATION_DIR}
    COMMAND ${CMAKE_COMMAND} -DOPENSSL=${DEMO_OPENSSL} -DOSSLSIGNCODE=${DEMO_OSSLSIGNCODE}
            -DPYTHON=${Python3_EXECUTABLE} -DINSTALLER=${unsigned} -DOUT=${DEMO_PUBLICATION_DIR}
            -DSOURCE_DIR=${here} -P ${here}/sign_publication.cmake
    DEPENDS ${unsigned} ${here}/sign_publication.cmake ${here}/code_signing.ext ${here}/tamper.py
    VERBATIM)
  add_custom_target(demo_cloud_publication ALL DEPENDS ${signed_files})
  add_dependencies(zentrova-demo-cloud demo_cloud_publication)
else()
  message(WARNING "mingw-w64, openssl, osslsigncode or python3 missing: the demo cloud publishes an unsigned "
                  "placeholder installer (scripts/deps installs them)")
endif()
set_source_files_properties(${CMAKE_CURRENT_SOURCE_DIR}/src/update_publication.cpp PROPERTIES
  COMPILE_DEFINITIONS "DEMO_CLOUD_PUBLICATION_DIR=\"${DEMO_PUBLICATION_DIR}\"")
