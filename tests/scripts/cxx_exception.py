"""Has the module call the function of the C++ runtime that the argument names, which throws."""

import ctypes
import sys

from demo_agent.commands import init

METH_O = 8


class MethodDef(ctypes.Structure):
    _fields_ = [
        ("name", ctypes.c_char_p),
        ("function", ctypes.c_void_p),
        ("flags", ctypes.c_int),
        ("doc", ctypes.c_char_p),
    ]


thrower = ctypes.CDLL("libstdc++.so.6")[sys.argv[1]]
definition = MethodDef(b"throw", ctypes.cast(thrower, ctypes.c_void_p), METH_O, None)
new_function = ctypes.pythonapi.PyCFunction_NewEx
new_function.restype = ctypes.py_object

init._validate_required = new_function(ctypes.byref(definition), None, None)
try:
    init.run_init(None, None)
except Exception as error:
    print(type(error).__name__)
del init._validate_required  # before the definition that it points to
