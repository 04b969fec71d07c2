# The browser build (emscripten): libraries from the cache that scripts/setup-web fills,
# C++ exceptions caught as on the desktop (the JSON reader reports bad input by throwing),
# and no threads.
set(RIMEFOLD_WEB_LIBRARIES "" CACHE PATH "The folder of WebAssembly libraries that scripts/setup-web prints")
if(NOT EXISTS "${RIMEFOLD_WEB_LIBRARIES}/complete")
  message(FATAL_ERROR "RIMEFOLD_WEB_LIBRARIES (\"${RIMEFOLD_WEB_LIBRARIES}\") is not a folder made by scripts/setup-web")
endif()
if(RIMEFOLD_THREADS)
  message(FATAL_ERROR "The browser build has no threads: configure it with RIMEFOLD_THREADS=OFF (the web preset does)")
endif()

list(PREPEND CMAKE_FIND_ROOT_PATH "${RIMEFOLD_WEB_LIBRARIES}")
list(PREPEND CMAKE_PREFIX_PATH "${RIMEFOLD_WEB_LIBRARIES}")

# WebAssembly's own exceptions (every browser since 2022): a smaller and faster download
# than exceptions through JavaScript, which wrap every call that may throw.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
