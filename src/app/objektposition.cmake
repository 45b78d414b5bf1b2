# The comet position of the shared state (included from src/app/CMakeLists.txt).
vantiro_library(vantiro_objektposition Objektposition.cpp LIBS vantiro_app vantiro_astro)
