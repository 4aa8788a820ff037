/*
 * Creates FormMain, FormMulti and FormSetteiMulti in that order and deletes them in reverse,
 * nulling each pointer; RecreateSettings swaps in a fresh FormSetteiMulti.
 */
#include "MultiForms.h"

#include "KvMainKr.h"
#include "KvMulti.h"
#include "KvSetMul.h"

MultiForms::MultiForms()
{
    FormMain = new TFormMain;
    FormMulti = new TFormMulti;
    FormSetteiMulti = new TFormSetteiMulti;
}

MultiForms::~MultiForms()
{
    delete FormSetteiMulti;
    FormSetteiMulti = nullptr;
    delete FormMulti;
    FormMulti = nullptr;
    delete FormMain;
    FormMain = nullptr;
}

void MultiForms::RecreateSettings()
{
    delete FormSetteiMulti;
    FormSetteiMulti = new TFormSetteiMulti;
}
