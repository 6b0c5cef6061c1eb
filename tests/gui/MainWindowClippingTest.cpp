// No text cut off unread in the shipped font: with the shipped catalogs,
// every caption fits its control, every CP and level text the rules give
// within the catalogs' bounds fits its grid column, and every grid cell or
// list line that still does not fit (a long name, an extreme level) shows
// its whole text in its tooltip.
#include <QCheckBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolTip>

#include "FormFixture.h"
#include "model/NumberText.h"
#include "record/GeneralSkills.h"
#include "record/GeneralTraits.h"
#include "record/Techniques.h"

using guitest::Cp932;

namespace {

int Advance(const QWidget* w, const QString& text) { return QFontMetrics(w->font()).horizontalAdvance(text); }

// The width an item view leaves for a cell's text: the cell (a table's
// column less its grid line, or the visible part of a list line) less the
// item delegate's margins.
int TextRoom(const QAbstractItemView* view, const QModelIndex& index) {
  const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
  return view->visualRect(index).intersected(view->viewport()->rect()).width() - 2 * margin;
}

QString HoverTip(QAbstractItemView* view, const QModelIndex& index) {
  view->scrollTo(index);
  const QPoint at = view->visualRect(index).center();
  QHelpEvent e(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
  QApplication::sendEvent(view->viewport(), &e);
  return QToolTip::isVisible() ? QToolTip::text() : QString();
}

class MainWindowClipping : public guitest::FormFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(data_.isValid());
    for (const char* name : {"tokucho.tdb", "ginou.tdb", "waza.tdb"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(MONTEGURA_DATA "/") + QLatin1String(name),
                              data_.filePath(QLatin1String(name))));
    old_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(data_.path()));
    ui::SetMessageAnswerer([this](const QString& text) { messages << text; });
    form = std::make_unique<TForm1>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    FormFixture::TearDown();
    QDir::setCurrent(old_);
  }

  // Every cell of `view` that holds text: it fits, or the tooltip over it
  // carries the whole text. `mustFit` columns must fit.
  void CheckCells(QAbstractItemView* view, std::initializer_list<int> mustFit = {}) {
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex index = model->index(r, c);
        const QString text = index.data().toString();
        if (text.isEmpty()) continue;
        view->scrollTo(index);
        const bool fits = Advance(view, text) <= TextRoom(view, index);
        if (std::find(mustFit.begin(), mustFit.end(), c) != mustFit.end())
          EXPECT_TRUE(fits) << view->objectName().toStdString() << " column " << c << ": " << text.toStdString();
        if (!fits) {
          ++clipped_;
          EXPECT_TRUE(HoverTip(view, index).startsWith(text))
              << view->objectName().toStdString() << ": no tooltip for " << text.toStdString();
        }
      }
    }
  }

  QTemporaryDir data_;
  QString old_;
  int clipped_ = 0;
};

TEST_F(MainWindowClipping, CaptionsFitTheirControls) {
  for (QLabel* l : form->findChildren<QLabel*>()) {
    if (l->text().isEmpty() || l->pixmap().isNull() == false) continue;
    EXPECT_LE(Advance(l, l->text()), l->contentsRect().width()) << l->objectName().toStdString();
  }
  for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty()) continue;
    int room = b->width() - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
      QStyleOptionButton option;
      option.initFrom(b);
      option.text = b->text();
      room = b->style()
                 ->subElementRect(qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents
                                                              : QStyle::SE_RadioButtonContents,
                                  &option, b)
                 .width();
    }
    EXPECT_LE(Advance(b, b->text()), room) << b->objectName().toStdString() << " " << b->text().toStdString();
  }
  // The technique grid's headings, in the heading row's 2 px padding.
  QHeaderView* heading = form->StringGrid3->horizontalHeader();
  for (int c = 0; c < heading->count(); ++c) {
    const QString text = form->StringGrid3->horizontalHeaderItem(c)->text();
    EXPECT_LE(QFontMetrics(heading->font()).horizontalAdvance(text), heading->sectionSize(c) - 4) << text.toStdString();
  }
}

// Every shipped trait at every level its row bounds: the level and CP
// columns read whole; a name too long for its column has its tooltip.
TEST_F(MainWindowClipping, TraitGridAndList) {
  form->PageControl2->setCurrentWidget(form->TabSheet3);
  const TCatalog& traits = form->TraitCatalog;
  for (int first = 0; first < traits.RowCount(); first += kMaxGeneralTraits) {
    TWrestler& w = *form->Wrestler;
    w.GeneralTraits.Clear();
    for (int row = first; row < traits.RowCount() && w.GeneralTraits.Count() < kMaxGeneralTraits; ++row)
      AddGeneralTrait(w, traits, std::string(traits.At(row, trait::Name)));
    // Each level the row's given bounds allow, one step at a time for all.
    for (int step = 0; step < 10; ++step) {
      for (int i = 0; i < w.GeneralTraits.Count(); ++i) {
        const int row = traits.IndexOfName(w.GeneralTraits[0][i]);
        const TTraitAdjuster range = TraitLevelRange(w, traits, i);
        const bool open = traits.At(row, trait::LevelLow) == "*" || traits.At(row, trait::LevelHigh) == "*" ||
                          traits.At(row, trait::Kind) == "D";
        if (range.enabled && !open && range.min + step <= range.max)
          SetTraitLevel(w, traits, w.GeneralTraits[0][i], range.min + step);
      }
      form->ShowGeneralTraits();
      CheckCells(form->StringGrid1, {1, 2});
    }
  }
  CheckCells(form->ListBox1);
  EXPECT_GT(clipped_, 0);  // the shipped list does cut long names: their tooltips were checked
}

// Every shipped skill from its default level to six above it.
TEST_F(MainWindowClipping, SkillGridAndList) {
  form->PageControl1->setCurrentWidget(form->TabSheet6);
  form->PageControl3->setCurrentWidget(form->TabSheet8);
  const TCatalog& skills = form->SkillCatalog;
  TWrestler& w = *form->Wrestler;
  for (int row = 0; row < skills.RowCount(); ++row) AddGeneralSkill(w, skills, std::string(skills.At(row, skill::Name)));
  ASSERT_GT(w.GeneralSkills.Count(), 0);
  form->StringGrid2->setRowCount(std::max(30, w.GeneralSkills.Count()));
  for (int step = 0; step <= 6; ++step) {
    if (step > 0)
      for (int r = 0; r < w.GeneralSkills.Count(); ++r) {
        const int level = *numtext::ParseInt(w.GeneralSkills[1][r]);
        ApplyGeneralSkillStep(w, skills, r, level + 1, true);
      }
    form->ShowGeneralSkills();
    CheckCells(form->StringGrid2, {1, 2});
  }
  CheckCells(form->ListBox2);
}

// Every shipped technique, learned with the skill at 20 and ST 20, fits all
// six columns.
TEST_F(MainWindowClipping, TechniqueGridFitsEveryShippedTechnique) {
  form->PageControl1->setCurrentWidget(form->TabSheet9);
  TWrestler& w = *form->Wrestler;
  w.Attr[0] = 20;
  for (int& level : w.WrestlingSkillLevel) level = 20;
  const TCatalog& techniques = form->TechniqueCatalog;
  for (int c = 0; c < 10; ++c) {
    w.Techniques[c].Clear();
    for (int row = 0; row < techniques.RowCount(); ++row)
      if (techniques.At(row, technique::Category) == TechniqueCategoryCode(c))
        w.Techniques[c].Append({std::string(techniques.At(row, technique::Name)), "10.0", "32", "1", "5",
                                std::string(techniques.At(row, technique::Location)), "",
                                std::string(techniques.At(row, technique::RequiredLevel))});
    form->ShowTechniqueList(c);
    CheckCells(form->StringGrid3, {0, 1, 2, 3, 4, 5});
  }
}

}  // namespace
