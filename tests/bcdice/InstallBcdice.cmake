# Installs the pinned bcdice npm package into DIR once (a test fixture).
# Without npm it says so and leaves DIR empty; the palette test then skips.
if(NOT NPM)
  message(STATUS "npm is not installed: the BCDice palette test will be skipped")
  return()
endif()
set(_package "${DIR}/node_modules/bcdice/package.json")
if(EXISTS "${_package}")
  file(READ "${_package}" _json)
  string(JSON _installed GET "${_json}" version)
  if(_installed STREQUAL VERSION)
    return()
  endif()
endif()
execute_process(COMMAND "${NPM}" install --prefix "${DIR}" --no-audit --no-fund --loglevel=error "bcdice@${VERSION}"
                RESULT_VARIABLE _result)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "npm install bcdice@${VERSION} failed (${_result})")
endif()
