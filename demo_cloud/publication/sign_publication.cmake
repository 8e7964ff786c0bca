# Makes the signed files of the update publication in OUT from the unsigned INSTALLER, run by
# cmake -P at build time: an authority of the demo cloud's own, a code-signing certificate it
# issues to the publisher "Zentrova" and one to another publisher, the installer signed by each,
# and a copy changed after signing. The keys exist only while this runs: the authority's public
# certificate and the signed files are all that stays.
foreach(var OPENSSL OSSLSIGNCODE PYTHON INSTALLER OUT SOURCE_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

set(keys ${OUT}/keys)
file(REMOVE_RECURSE ${keys})
file(MAKE_DIRECTORY ${keys})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    file(REMOVE_RECURSE ${keys})
    message(FATAL_ERROR "failed: ${ARGN}\n${out}${err}")
  endif()
endfunction()

function(key name)
  run(${OPENSSL} genpkey -quiet -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out ${keys}/${name}.key)
endfunction()

# Ten years: the files outlive many runs of the demo cloud from one build.
key(authority)
run(${OPENSSL} req -x509 -key ${keys}/authority.key -days 3650
    -subj "/O=Zentrova Demo Cloud/CN=Zentrova Demo Cloud Code Signing Authority"
    -addext "basicConstraints=critical,CA:TRUE,pathlen:0" -addext "keyUsage=critical,keyCertSign,cRLSign"
    -out ${OUT}/code-signing-ca.pem)

function(signed publisher file)
  key(${file})
  run(${OPENSSL} req -new -key ${keys}/${file}.key -subj "/O=${publisher}/CN=${publisher}" -out ${keys}/${file}.csr)
  run(${OPENSSL} x509 -req -in ${keys}/${file}.csr -CA ${OUT}/code-signing-ca.pem -CAkey ${keys}/authority.key
      -set_serial 0x${file_serial} -days 3650 -extfile ${SOURCE_DIR}/code_signing.ext -out ${keys}/${file}.pem)
  file(REMOVE ${OUT}/${file}.exe)
  run(${OSSLSIGNCODE} sign -certs ${keys}/${file}.pem -key ${keys}/${file}.key -h sha256
      -n "Zentrova Dashboard" -in ${INSTALLER} -out ${OUT}/${file}.exe)
endfunction()

set(file_serial 1001)
signed("Zentrova" ZentrovaDashboardSetup)
set(file_serial 1002)
signed("Someone Else" other-publisher)
run(${PYTHON} ${SOURCE_DIR}/tamper.py ${OUT}/ZentrovaDashboardSetup.exe ${OUT}/tampered.exe)

file(REMOVE_RECURSE ${keys})
